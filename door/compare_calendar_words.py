#!/usr/bin/env python3
"""Checks the month and weekday names that kaldoor shows in each of its
languages against CLDR as python3-babel has it (the stand-alone wide month
names, the stand-alone abbreviated weekday names, Monday first), and the day
that each built-in country list starts its weeks on against CLDR's first day
of the week of the country.

Usage: compare_calendar_words.py [--emulator PROGRAM] CALENDAR_WORDS
CALENDAR_WORDS is the test helper that prints the words. Exits 0 when all
agree, 1 otherwise, 77 (skipped, as CTest counts it) with the reason when
babel is missing.
"""
import subprocess
import sys

LANGUAGES = {"en", "de", "fr", "es", "it", "nl", "sv", "fi", "da", "nb",
             "ru"}


def first_week_day(country):
    """CLDR's first day of the week in `country` (0 Monday), through the
    first of its languages that babel has a locale for."""
    from babel import Locale
    from babel.core import get_global
    for language in get_global("territory_languages").get(country.upper(),
                                                           {}):
        try:
            return Locale(language, country.upper()).first_week_day
        except Exception:  # babel has no locale for that pair
            continue
    return None


def main():
    args = sys.argv[1:]
    command = []
    if args[:1] == ["--emulator"]:
        command, args = [args[1]], args[2:]
    try:
        from babel import Locale
    except ImportError:
        print("compare_calendar_words: skipped: install the Debian package "
              "python3-babel")
        return 77
    output = subprocess.run(command + [args[0]], check=True,
                            capture_output=True, text=True).stdout
    wrong = 0
    languages = set()
    countries = 0
    for line in output.splitlines():
        kind, code, number, *name = line.split(" ", 3)
        number = int(number)
        if kind == "first":
            countries += 1
            expected = first_week_day(code)
            if number != expected:
                wrong += 1
                print(f"{code}: weeks start on day {number}, CLDR {expected}")
            continue
        languages.add(code)
        name = name[0] if name else ""
        locale = Locale.parse(code)
        if kind == "month":
            expected = locale.months["stand-alone"]["wide"][number]
        else:
            expected = locale.days["stand-alone"]["abbreviated"][number]
        if name != expected:
            wrong += 1
            print(f"{code} {kind} {number}: kaldoor says {name!r}, "
                  f"CLDR {expected!r}")
    if languages != LANGUAGES:
        print(f"expected the languages {sorted(LANGUAGES)}, got "
              f"{sorted(languages)}")
        return 1
    if countries == 0:
        print("no country list's first day of the week was printed")
        return 1
    print(f"compare_calendar_words: {len(languages)} languages, {countries} "
          f"countries: {wrong} differences")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())

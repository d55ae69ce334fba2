#!/usr/bin/env python3
"""Checks the plural category that kalendo gives the number of days in each of
its languages against the CLDR plural rules of python3-babel, for every
number from 2 to 400 (1 is the tomorrow line's).

Usage: compare_plurals.py [--emulator PROGRAM] PLURAL_CATEGORIES
PLURAL_CATEGORIES is the test helper that prints "code number category" for
every language and number. Exits 0 when all agree, 1 otherwise, 77 (skipped,
as CTest counts it) with the reason when babel is missing.
"""
import subprocess
import sys

FIRST, LAST = 2, 400


def main():
    args = sys.argv[1:]
    command = []
    if args[:1] == ["--emulator"]:
        command, args = [args[1]], args[2:]
    try:
        from babel import Locale
    except ImportError:
        print("compare_plurals: skipped: install the Debian package "
              "python3-babel")
        return 77
    output = subprocess.run(command + [args[0], str(FIRST), str(LAST)],
                            check=True, capture_output=True,
                            text=True).stdout
    languages = {}
    for line in output.splitlines():
        code, number, category = line.split()
        languages.setdefault(code, {})[int(number)] = category
    wrong = 0
    for code, categories in languages.items():
        rule = Locale.parse(code).plural_form
        for number in range(FIRST, LAST + 1):
            expected = rule(number)
            got = categories.get(number)
            if got != expected:
                wrong += 1
                print(f"{code} {number}: kalendo says {got}, CLDR {expected}")
    # The languages of KALENDO.INI's `language` setting, every one of them.
    expected = {"en", "de", "fr", "es", "it", "nl", "sv", "fi", "da", "nb",
                "ru"}
    if set(languages) != expected:
        print(f"expected the languages {sorted(expected)}, got "
              f"{sorted(languages)}")
        return 1
    print(f"compare_plurals: {len(languages)} languages, {FIRST} to {LAST}: "
          f"{wrong} differences")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the public holidays of the built-in country lists, as `kallist
--days YEAR` shows them with `occasions = LIST`, day by day from each list's
first year to 2100 against two published calendars: the npm package
date-holidays (run with nodejs) and Debian's python3-workalendar.

A date is a public holiday in a list when it shows one of the codes named
for that list below (its substitute days off among them). Both ways: each
date a calendar has must show such a code, and each date showing one must
be in the calendar. Where a calendar differs from the law, the difference is
listed below with the law that decides it, and a listed difference that no
longer occurs is a fault too, so the list stays true.

date-holidays is looked for in the folder KALENDO_NODE_MODULES names, or
else in ~/.cache/kalendo/node_modules (where `scripts/install-deps test`
puts it).

Usage: compare_countries.py [--emulator PROGRAM] KALLIST [LIST...]
Exits 0 when all agree, 1 otherwise, 77 (skipped, as CTest counts it) with
the reason on standard output when a calendar is missing.
"""
import datetime as dt
import importlib
import os
import shutil
import subprocess
import sys
import tempfile

import oracle

LAST_YEAR = 2100
HERE = os.path.dirname(os.path.abspath(__file__))


def node_modules():
    folder = os.environ.get("KALENDO_NODE_MODULES") or os.path.join(
        os.path.expanduser("~"), ".cache", "kalendo", "node_modules")
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        oracle.skip("no nodejs; install the Debian package nodejs")
    if not os.path.isdir(os.path.join(folder, "date-holidays")):
        oracle.skip("no date-holidays in %s; run scripts/install-deps test"
                    % folder)
    return node, folder


BOTH = ("date-holidays", "workalendar")


class Difference:
    """Dates on which the calendars named are known to differ from the list:
    `when` says which (a date -> bool), `reason` the law that decides."""

    def __init__(self, calendars, when, reason):
        self.calendars, self.when, self.reason = calendars, when, reason
        self.seen = 0


class Country:
    def __init__(self, name, holidays_code, workalendar, first, codes,
                 differences=()):
        self.name = name
        self.holidays_code = holidays_code
        self.workalendar = workalendar  # "module.Class"
        self.first = first
        # "CODE", or "CODE@FIRST-LAST" for a code that is a public holiday
        # only in those years (either may be left out).
        self.codes = {}
        for word in codes.split():
            code, _, years = word.partition("@")
            first_year, _, last_year = years.partition("-")
            self.codes[code] = (int(first_year or 1), int(last_year or 9999))
        self.differences = list(differences)

    def is_public(self, date, code):
        first, last = self.codes.get(code, (1, 0))
        return first <= date.year <= last


def on(*dates):
    """A `when` for the given (year, month, day) dates."""
    wanted = {dt.date(*date) for date in dates}
    return lambda date: date in wanted


def each(month, day, first=1, last=9999):
    """A `when` for one day of the year, in the years given."""
    return lambda date: (date.month, date.day) == (month, day) and \
        first <= date.year <= last


COUNTRIES = [
    Country("de", "DE", "workalendar.europe.Germany", 1950,
            "NEUJAHR KARFREIT OSTERMON MAI1 HIMMELF PFINGMON EINHEIT WEIHN1 "
            "WEIHN2 BUSSTAG@-1994 REFORM@2017-2017", [
                Difference(BOTH, lambda d: (d.month, d.day) == (10, 3) and
                           d.year < 1990,
                           "3 October is a holiday from 1990 "
                           "(Einigungsvertrag, Art. 2 Abs. 2)"),
                Difference(BOTH, each(6, 17, 1954, 1990),
                           "17 June 1954-1990, Gesetz über den Tag der "
                           "deutschen Einheit of 4 August 1953"),
                Difference(BOTH, lambda d: d.month == 11 and
                           d.weekday() == 2 and d.year <= 1994,
                           "Buß- und Bettag in every state until 1994 "
                           "(Pflege-Versicherungsgesetz 1994, § 58)"),
            ]),
    Country("at", "AT", "workalendar.europe.Austria", 1957,
            "NEUJAHR DREIKOEN OSTERMON STAATSF CHRHIMM PFINGMON FRONLEI "
            "MARIAEH NATFEIER ALLERHEI MARIAEMP CHRISTTG STEFANI", [
                Difference(BOTH, each(10, 26, 1957, 1966),
                           "the Nationalfeiertag is a day off from 1967 "
                           "(BGBl. Nr. 263/1967)"),
            ]),
]


def date_holidays(node, folder, country):
    result = subprocess.run(
        [node, os.path.join(HERE, "date_holidays.js"), country.holidays_code,
         str(country.first), str(LAST_YEAR)],
        env=dict(os.environ, NODE_PATH=folder), capture_output=True,
        text=True, check=False)
    if result.returncode != 0:
        raise RuntimeError("date-holidays failed for %s: %s" % (
            country.holidays_code, result.stderr.strip()))
    return {dt.date.fromisoformat(line) for line in result.stdout.split()}


def workalendar_holidays(country):
    module, name = country.workalendar.rsplit(".", 1)
    calendar = getattr(importlib.import_module(module), name)()
    dates = set()
    for year in range(country.first, LAST_YEAR + 1):
        dates.update(date for date, _ in calendar.holidays(year))
    return dates


def main():
    args = sys.argv[1:]
    emulator = []
    if args[:1] == ["--emulator"] and len(args) > 1:
        emulator, args = [args[1]], args[2:]
    if not args:
        sys.exit(__doc__)
    kallist = emulator + [os.path.abspath(args[0])]
    wanted = set(args[1:])
    countries = [c for c in COUNTRIES if not wanted or c.name in wanted]
    oracle.modules("install the Debian package python3-workalendar",
                   "workalendar.europe", "workalendar.oceania")
    node, folder = node_modules()
    faults = []
    compared = 0
    for country in countries:
        shown = set()
        with tempfile.TemporaryDirectory() as directory:
            with open(os.path.join(directory, "KALENDO.INI"), "w") as ini:
                ini.write("occasions = %s\n" % country.name)
            for year in range(country.first, LAST_YEAR + 1):
                codes, error = oracle.shown(kallist, year, directory)
                if codes is None:
                    faults.append("%s %d: kallist failed: %s" % (
                        country.name, year, error))
                    continue
                shown.update(date for date, code in codes.items()
                             if country.is_public(date, code))
        references = [("date-holidays",
                       date_holidays(node, folder, country)),
                      ("workalendar", workalendar_holidays(country))]
        for calendar, dates in references:
            compared += len(dates)
            for date in sorted(dates ^ shown):
                known = next((d for d in country.differences
                              if calendar in d.calendars and d.when(date)),
                             None)
                if known is not None:
                    known.seen += 1
                    continue
                faults.append("%s %s: %s %s, the list %s" % (
                    country.name, date, calendar,
                    "has it" if date in dates else "has not",
                    "has it" if date in shown else "has not"))
        for difference in country.differences:
            if difference.seen == 0:
                faults.append("%s: the difference listed for %s no longer "
                              "occurs: %s" % (country.name,
                                              " and ".join(difference.calendars),
                                              difference.reason))
    print("compared %d holidays of %d lists, each from its first year to %d"
          % (compared, len(countries), LAST_YEAR))
    return oracle.report(faults)


if __name__ == "__main__":
    sys.exit(main())

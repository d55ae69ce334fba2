#!/usr/bin/env python3
"""Checks the full moons, equinoxes and solstices of the years 1 to 999
through `kallist --days YEAR`, in the classic zone (a clock kept at UTC-5),
against PyEphem. Before the year 1000 the calendar dates the seasons by
polynomials of their own, and the dates fall in the proleptic Gregorian
calendar, as kallist prints them.

kallist runs with an occasions file that holds only those occasions, so
every date shows the first of them that falls on it.

Usage: compare_early_years.py [--emulator PROGRAM] KALLIST [FIRST [LAST]]
(--emulator runs KALLIST under PROGRAM.)
Exits 0 when every date agrees, or differs only beside an event within
fifteen minutes of midnight: the models of the Earth's slowing rotation
(Delta T) that kalendo and PyEphem use part by up to ten minutes in these
centuries. 1 otherwise; 77 (skipped, as CTest counts it) with the reason on
standard output when PyEphem is missing.
"""
import datetime as dt
import math
import os
import sys
import tempfile

import oracle

(ephem,) = oracle.modules("install the Debian package python3-ephem",
                          "ephem")

# The occasions file, in the order that decides a shared date.
OCCASIONS = oracle.SKY_OCCASIONS
ORDER = [line.split()[0] for line in OCCASIONS.splitlines()]
NEAR = 15.0 / (24 * 60)  # in days

# PyEphem counts days from 1899-12-31 12:00 UT; Julian Day 1721425.5 is the
# start of 1 January of the year 1 in the proleptic Gregorian calendar,
# ordinal 1 of Python's dates. PyEphem's own dates before 1582 are Julian,
# so they are left alone and only its day count is used.
EPHEM_EPOCH_JD = 2415020.0
ORDINAL_ONE_JD = 1721425.5
UTC_MINUS_5 = 5.0 / 24


def local_day(jd):
    """The proleptic Gregorian date at UTC-5 of Julian Day `jd` (UT); None
    before the year 1."""
    ordinal = int(math.floor(jd - UTC_MINUS_5 - ORDINAL_ONE_JD)) + 1
    return dt.date.fromordinal(ordinal) if ordinal >= 1 else None


def events(year, near):
    """date -> set of codes, with near-midnight dates added to `near`."""
    found = {}

    def record(instant, code):
        jd = float(instant) + EPHEM_EPOCH_JD
        day = local_day(jd)
        if day is None:
            return
        if day.year == year:
            found.setdefault(day, set()).add(code)
        for other in (local_day(jd - NEAR), local_day(jd + NEAR)):
            if other is not None and other != day:
                near.update({day, other})

    # A little before the year's first day at UTC-5, in PyEphem's count.
    start = (dt.date(year, 1, 1).toordinal() - 1 + ORDINAL_ONE_JD
             - EPHEM_EPOCH_JD - 2)
    record(ephem.next_vernal_equinox(start), "SPRI")
    record(ephem.next_summer_solstice(start), "SUMM")
    record(ephem.next_autumnal_equinox(start), "AUTU")
    record(ephem.next_winter_solstice(start), "WINT")
    end = start + 370
    moon = ephem.next_full_moon(start - 30)
    while float(moon) < end:
        record(moon, "FULL")
        moon = ephem.next_full_moon(float(moon) + 1)
    found.setdefault(dt.date(year, 1, 1), set()).add("NEWY")
    return found


def main():
    kallist, first, last = oracle.arguments(__doc__, 1, 999)
    faults = []
    tolerated = []
    dates = 0
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "early.occ"), "w") as occ:
            occ.write(OCCASIONS)
        with open(os.path.join(directory, "KALENDO.INI"), "w") as ini:
            ini.write("occasions = early.occ\n")
        for year in range(first, last + 1):
            status, lines, error = oracle.days(kallist, year, directory)
            if status != 0:
                faults.append("%d: kallist exited %d, standard error %r"
                              % (year, status, error))
                continue
            near = set()
            found = events(year, near)
            rows = list(oracle.codes(lines))
            days = (dt.date(year + 1, 1, 1) - dt.date(year, 1, 1)).days
            if len(rows) != days:
                faults.append("%d: kallist gave %d lines for the %d days of "
                              "the year" % (year, len(rows), days))
            for date, code in rows:
                codes = found.get(date, set())
                want = next((c for c in ORDER if c in codes), "-")
                dates += 1
                if code == want:
                    continue
                (tolerated if date in near else faults).append(
                    "%s: expected %s, kallist %s" % (date, want, code))
    print("compared %d dates, %d-%d" % (dates, first, last))
    return oracle.report(faults, tolerated)


if __name__ == "__main__":
    sys.exit(main())

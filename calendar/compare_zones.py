#!/usr/bin/env python3
"""Checks the board's zone through `kallist --days YEAR`, for every year from
1950 to 2100 in three zones (Europe/Berlin, east of UTC; Australia/Sydney,
southern, its daylight saving from October to April; Asia/Tokyo, without
daylight saving since 1951): full moons, equinoxes and solstices on their
civil dates by PyEphem and Python's reading of the zone data, and the days
the clocks go forward into daylight saving and back by that zone data.

kallist runs with `zone = ZONE` and an occasions file that holds only those
occasions, so every date shows the first of them that falls on it.

Usage: compare_zones.py [--emulator PROGRAM] KALLIST [FIRST_YEAR [LAST_YEAR]]
(--emulator runs KALLIST under PROGRAM.)
Exits 0 when every date agrees, or differs only beside an event within two
minutes of local midnight; 1 otherwise; 77 (skipped, as CTest counts it) with
the reason on standard output when a module or the zone data is missing.
"""
import datetime as dt
import os
import sys
import tempfile

import oracle

ephem, zoneinfo = oracle.modules("install the Debian package python3-ephem",
                                 "ephem", "zoneinfo")

ZONES = ["Europe/Berlin", "Australia/Sydney", "Asia/Tokyo"]
try:
    TZ = {name: zoneinfo.ZoneInfo(name) for name in ZONES}
except zoneinfo.ZoneInfoNotFoundError as missing:
    oracle.skip("no time zone data (%s); install the Debian package tzdata"
                % missing)

# The occasions file, in the order that decides a shared date.
OCCASIONS = """\
DLSS  DST start          = daylight saving time starts
DLSF  DST end            = daylight saving time ends
SPRI  March equinox      = March equinox
SUMM  June solstice      = June solstice
AUTU  September equinox  = September equinox
WINT  December solstice  = December solstice
FULL  full moon          = full moon
NEWY  Jan 1              = New Year's Day  -> New Years Day
"""
ORDER = [line.split()[0] for line in OCCASIONS.splitlines()]
NEAR = dt.timedelta(minutes=2)


def daylight_changes(zone, year):
    """(date, code) for each day whose noon reads the zone's clock changed
    into or out of daylight saving since the noon before."""
    changes = []
    day = dt.date(year, 1, 1)
    before = dt.datetime(year - 1, 12, 31, 12, tzinfo=zone)
    while day.year == year:
        noon = dt.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
        old, new = before.utcoffset(), noon.utcoffset()
        if new > old and noon.dst() and not before.dst():
            changes.append((day, "DLSS"))
        elif new < old and before.dst() and not noon.dst():
            changes.append((day, "DLSF"))
        before = noon
        day += dt.timedelta(days=1)
    return changes


def events(zone, year, near):
    """date -> set of codes, with near-midnight dates added to `near`."""
    found = {}

    def add(date, code):
        if date.year == year:
            found.setdefault(date, set()).add(code)

    def record(instant, code):
        utc = ephem.Date(instant).datetime().replace(tzinfo=dt.timezone.utc)
        local = utc.astimezone(zone)
        add(local.date(), code)
        midnight = local.replace(hour=0, minute=0, second=0, microsecond=0)
        if local - midnight < NEAR:
            near.update({local.date(), local.date() - dt.timedelta(days=1)})
        elif midnight + dt.timedelta(days=1) - local < NEAR:
            near.update({local.date(), local.date() + dt.timedelta(days=1)})

    for date, code in daylight_changes(zone, year):
        add(date, code)
    start = ephem.Date(dt.datetime(year, 1, 1) - dt.timedelta(days=1))
    record(ephem.next_vernal_equinox(start), "SPRI")
    record(ephem.next_summer_solstice(start), "SUMM")
    record(ephem.next_autumnal_equinox(start), "AUTU")
    record(ephem.next_winter_solstice(start), "WINT")
    moon = ephem.next_full_moon(ephem.Date(dt.datetime(year - 1, 12, 25)))
    while ephem.Date(moon).datetime().year <= year:
        record(moon, "FULL")
        moon = ephem.next_full_moon(ephem.Date(moon + 1))
    add(dt.date(year, 1, 1), "NEWY")
    return found


def main():
    kallist, first, last = oracle.arguments(__doc__, 1950, 2100)
    faults = []
    tolerated = []
    dates = 0
    for name in ZONES:
        with tempfile.TemporaryDirectory() as directory:
            with open(os.path.join(directory, "zone.occ"), "w") as occ:
                occ.write(OCCASIONS)
            with open(os.path.join(directory, "KALENDO.INI"), "w") as ini:
                ini.write("occasions = zone.occ\nzone = %s\n" % name)
            for year in range(first, last + 1):
                status, lines, error = oracle.days(kallist, year, directory)
                if status != 0:
                    faults.append("%s %d: kallist exited %d, standard error "
                                  "%r" % (name, year, status, error))
                    continue
                near = set()
                found = events(TZ[name], year, near)
                rows = list(oracle.codes(lines))
                # Every day of the year has its line; one left out would
                # hide the event on it.
                days = (dt.date(year + 1, 1, 1) - dt.date(year, 1, 1)).days
                if sorted(date for date, _ in rows) != [
                        dt.date(year, 1, 1) + dt.timedelta(days=n)
                        for n in range(days)]:
                    faults.append("%s %d: kallist gave %d lines for the %d "
                                  "days of the year" % (name, year,
                                                        len(rows), days))
                for date, code in rows:
                    codes = found.get(date, set())
                    want = next((c for c in ORDER if c in codes), "-")
                    dates += 1
                    if code == want:
                        continue
                    (tolerated if date in near else faults).append(
                        "%s %s: expected %s, kallist %s" % (name, date, want,
                                                            code))
    print("compared %d dates in %d zones, %d-%d" % (dates, len(ZONES), first,
                                                    last))
    return oracle.report(faults, tolerated)


if __name__ == "__main__":
    sys.exit(main())

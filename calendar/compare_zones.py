#!/usr/bin/env python3
"""Checks the board's zone through `kallist --days YEAR`, for every year from
1950 to 2100 in three zones (Europe/Berlin, east of UTC; Australia/Sydney,
southern, its daylight saving from October to April; Asia/Tokyo, without
daylight saving since 1951): full moons, equinoxes and solstices on their
civil dates by PyEphem and Python's reading of the zone data, and the days
the clocks go forward into daylight saving and back by that zone data.

kallist runs with `zone = ZONE` and an occasions file that holds only those
occasions, so every date shows the first of them that falls on it.

Usage: compare_zones.py KALLIST [FIRST_YEAR [LAST_YEAR]]
Exits 0 when every date agrees, or differs only beside an event within two
minutes of local midnight; 1 otherwise; 77 (skipped, as CTest counts it) with
the reason on standard output when a module or the zone data is missing.
"""
import datetime as dt
import os
import subprocess
import sys
import tempfile

SKIPPED = 77


def skip(reason):
    print("compare_zones: skipped: %s" % reason)
    sys.exit(SKIPPED)


try:
    import ephem
    from zoneinfo import ZoneInfo, ZoneInfoNotFoundError
except ImportError as missing:
    skip("%s; install the Debian package python3-ephem" % missing)

ZONES = ["Europe/Berlin", "Australia/Sydney", "Asia/Tokyo"]
try:
    TZ = {name: ZoneInfo(name) for name in ZONES}
except ZoneInfoNotFoundError as missing:
    skip("no time zone data (%s); install the Debian package tzdata"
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
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    kallist = os.path.abspath(sys.argv[1])
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 1950
    last = int(sys.argv[3]) if len(sys.argv) > 3 else 2100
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
                result = subprocess.run(
                    [kallist, "--days", str(year)], cwd=directory,
                    capture_output=True, text=True, check=False)
                if result.returncode != 0:
                    faults.append("%s %d: kallist exited %d, standard error "
                                  "%r" % (name, year, result.returncode,
                                          result.stderr.strip()))
                    continue
                near = set()
                found = events(TZ[name], year, near)
                for line in result.stdout.splitlines():
                    date_text, code = line.split("\t")[:2]
                    date = dt.date.fromisoformat(date_text)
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
    for line in tolerated:
        print("near midnight, either day is right: " + line)
    for line in faults:
        print("DIFFERS: " + line)
    print("%d dates differ beside a near-midnight event, %d other differences"
          % (len(tolerated), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

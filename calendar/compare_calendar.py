#!/usr/bin/env python3
"""Checks `kallist --days YEAR` for every year from 1992 to 2199 against a
calendar worked out here from independent sources: PyEphem for full moons,
equinoxes and solstices, convertdate for the Hebrew calendar, dateutil for
Easter and the system's time zone database for US daylight saving time.

Usage: compare_calendar.py [--emulator PROGRAM] KALLIST [FIRST_YEAR [LAST_YEAR]]
(--emulator runs KALLIST under PROGRAM: wine for a Windows build.)
Exits 0 when every date agrees, or differs only beside an event that falls
within two minutes of midnight (listed in NEAR_MIDNIGHT); 1 otherwise.
Exits 77, which CTest counts as skipped, with the reason on standard output
when the Python modules or the time zone data it compares against are missing.
"""
import datetime as dt
import sys

import oracle

ephem, hebrew, dateutil_easter, _ = oracle.modules(
    "install the Debian packages python3-ephem, python3-convertdate and "
    "python3-dateutil", "ephem", "convertdate.hebrew", "dateutil.easter",
    "zoneinfo")
easter = dateutil_easter.easter

# Moons and seasons are dated on a clock kept at UTC-5 all year.
UTC_MINUS_5 = dt.timedelta(hours=-5)
NEAR = dt.timedelta(minutes=2)

FIXED_DATES = {
    (1, 1): "NEWY", (2, 12): "LINC", (2, 14): "VALE", (2, 22): "WASH",
    (3, 17): "STPA", (4, 1): "FOOL", (6, 14): "FLAG", (7, 4): "INDE",
    (10, 31): "HALL", (11, 11): "VETS", (12, 24): "XMEV", (12, 25): "XMAS",
    (12, 31): "NYEV",
}

# Within a month the first of these codes that a date has is shown.
MONTH_ORDER = {
    1: "NEWY FR13 FULL KING",
    2: "LINC VALE FR13 FULL PRES WASH ASHW",
    3: "FR13 ASHW DLSS STPA SPRI FULL PALM PASS GOOD EAST",
    4: "FOOL FR13 FULL DLSS PALM GOOD PASS EAST",
    5: "FR13 FULL MOTH ARME MEMO",
    6: "FR13 FLAG SUMM JUNT FULL FATH",
    7: "FR13 FULL INDE",
    8: "FR13 FULL",
    9: "FR13 FULL LABO AUTU ROSH YOMK",
    10: "FR13 FULL ROSH YOMK COLU DLSF HALL",
    11: "FR13 FULL DLSF ELEC VETS THAN HANU",
    12: "FR13 WINT FULL HANU XMEV XMAS NYEV",
}

# The countdown holidays in the year's order, with their titles trimmed.
TARGETS = [
    ("VALE", "Valentines  Day"), ("STPA", "St. Patrick's Day"),
    ("EAST", "Easter Sunday"), ("MOTH", "Mother's  Day"),
    ("MEMO", "Memorial  Day"), ("FATH", "Father's  Day"),
    ("INDE", "Independence  Day"), ("LABO", "Labor Day"),
    ("HALL", "Halloween"), ("THAN", "Thanksgiving  Day"),
    ("XMAS", "Christmas Day"), ("NEWY", "New Years Day"),
]
TARGET_CODES = {code for code, _ in TARGETS}

# The fixed tables decide 1 October 1992 to 31 December 1996, and there they
# differ from the true calendar in these dates: the code they show (None for
# a countdown).
TABLE_START, TABLE_END = dt.date(1992, 10, 1), dt.date(1996, 12, 31)
TABLE_CELLS = {
    dt.date(1993, 4, 6): "FULL",   # the full moon kept before Passover
    dt.date(1992, 12, 21): None,   # the solstice is missing
    dt.date(1996, 2, 20): "ASHW",  # Ash Wednesday is really the 21st
    dt.date(1996, 2, 21): None,
    dt.date(1994, 11, 28): None,   # Hanukkah 1994 to 1996 is missing
    dt.date(1995, 12, 18): None,
    dt.date(1996, 12, 6): None,
    dt.date(1994, 11, 1): "ELEC",  # Election Day is really the 8th
    dt.date(1994, 11, 8): None,
    dt.date(1992, 10, 7): None,    # before the tables' first 1992 row
    dt.date(1992, 10, 11): None,
    dt.date(1992, 10, 12): None,
}

# Moon and season instants within two minutes of midnight at UTC-5, where two
# honest algorithms may put the event on either day: (date by PyEphem, code),
# with PyEphem's time at UTC-5. On all of them kallist agrees today.
NEAR_MIDNIGHT = {
    ("2048-12-21", "WINT"),  # 00:01:36
    ("2113-06-28", "FULL"),  # 23:58:49
    ("2126-09-22", "AUTU"),  # 23:58:21
    ("2144-03-20", "SPRI"),  # 00:00:24
    ("2177-03-20", "SPRI"),  # 00:01:07
    ("2179-12-13", "FULL"),  # 23:59:25
    ("2194-08-01", "FULL"),  # 23:59:33
}

NEW_YORK = oracle.new_york()


def nth_weekday(year, month, weekday, n):
    """The n-th weekday (Monday 0) of the month; n = -1 for the last."""
    if n > 0:
        first = dt.date(year, month, 1)
        return first + dt.timedelta(days=(weekday - first.weekday()) % 7 + 7 * (n - 1))
    following = dt.date(year + month // 12, month % 12 + 1, 1)
    last = following - dt.timedelta(days=1)
    return last - dt.timedelta(days=(last.weekday() - weekday) % 7)


def eastern(instant):
    """The UTC-5 date of an ephem.Date, and whether it is near midnight."""
    local = instant.datetime() + UTC_MINUS_5
    midnight = dt.datetime(local.year, local.month, local.day)
    near = local - midnight < NEAR or midnight + dt.timedelta(days=1) - local < NEAR
    side = -1 if local - midnight < NEAR else 1
    return local.date(), near, side


def occasions(year, near_events):
    """Every occasion of the year: date -> set of codes."""
    found = {}

    def add(date, code):
        if date.year == year:
            found.setdefault(date, set()).add(code)

    for (month, day), code in FIXED_DATES.items():
        add(dt.date(year, month, day), code)
    for month in range(1, 13):
        if dt.date(year, month, 13).weekday() == 4:
            add(dt.date(year, month, 13), "FR13")
    if year >= 2021:  # Juneteenth, a federal holiday from 2021
        add(dt.date(year, 6, 19), "JUNT")
    add(nth_weekday(year, 1, 0, 3), "KING")
    add(nth_weekday(year, 2, 0, 3), "PRES")
    add(nth_weekday(year, 5, 6, 2), "MOTH")
    add(nth_weekday(year, 5, 5, 3), "ARME")
    add(nth_weekday(year, 5, 0, -1), "MEMO")
    add(nth_weekday(year, 6, 6, 3), "FATH")
    add(nth_weekday(year, 9, 0, 1), "LABO")
    add(nth_weekday(year, 10, 0, 2), "COLU")
    add(nth_weekday(year, 11, 3, 4), "THAN")
    add(nth_weekday(year, 11, 0, 1) + dt.timedelta(days=1), "ELEC")
    sunday = easter(year)
    add(sunday, "EAST")
    add(sunday - dt.timedelta(days=7), "PALM")
    add(sunday - dt.timedelta(days=2), "GOOD")
    add(sunday - dt.timedelta(days=46), "ASHW")
    for day, starts in oracle.offset_changes(NEW_YORK, year):
        add(day, "DLSS" if starts else "DLSF")
    # convertdate counts Hebrew months from Nisan: Tishrei is 7, Kislev 9.
    add(dt.date(*hebrew.to_gregorian(year + 3760, 1, 15)), "PASS")
    add(dt.date(*hebrew.to_gregorian(year + 3761, 7, 1)), "ROSH")
    add(dt.date(*hebrew.to_gregorian(year + 3761, 7, 10)), "YOMK")
    add(dt.date(*hebrew.to_gregorian(year + 3761, 9, 25)), "HANU")

    def record(instant, code):
        date, near, side = eastern(ephem.Date(instant))
        add(date, code)
        if near and date.year == year:
            near_events.append((date, code, side))

    moon = ephem.next_full_moon(ephem.Date(dt.datetime(year - 1, 12, 20)))
    while ephem.Date(moon).datetime().year <= year:
        record(moon, "FULL")
        moon = ephem.next_full_moon(ephem.Date(moon + 1))
    start = ephem.Date(dt.datetime(year, 1, 1))
    record(ephem.next_vernal_equinox(start), "SPRI")
    record(ephem.next_summer_solstice(start), "SUMM")
    record(ephem.next_autumnal_equinox(start), "AUTU")
    record(ephem.next_winter_solstice(start), "WINT")
    return found


def shown_code(date, codes):
    """The code a date shows, or None."""
    order = MONTH_ORDER[date.month].split()
    standing = [code for code in order if code in codes]
    # A full moon gives way to any other occasion of its date.
    if "FULL" in standing and len(codes) > 1:
        standing.remove("FULL")
    # Nothing stands before a countdown holiday on its own date.
    targets = [order.index(code) for code in standing if code in TARGET_CODES]
    if targets:
        standing = [code for code in standing if order.index(code) >= min(targets)]
    return standing[0] if standing else None


def expected_lines(year, near_events):
    found = occasions(year, near_events)
    target_dates = []
    for code, title in TARGETS:
        if code == "NEWY":
            target_dates.append((dt.date(year + 1, 1, 1), code, title))
        else:
            date = next(d for d, codes in found.items() if code in codes)
            target_dates.append((date, code, title))
    lines = []
    day = dt.date(year, 1, 1)
    while day.year == year:
        code = shown_code(day, found.get(day, set()))
        if TABLE_START <= day <= TABLE_END and day in TABLE_CELLS:
            code = TABLE_CELLS[day]
        if code:
            lines.append("%s\t%s\t-\t-" % (day.isoformat(), code))
        else:
            target, _, title = min(
                (t for t in target_dates
                 if t[0] > day and (t[1] != "STPA" or day.month == 2)),
                key=lambda t: t[0])
            lines.append("%s\t-\t%d\t%s" % (day.isoformat(), (target - day).days, title))
        day += dt.timedelta(days=1)
    return lines


def main():
    kallist, first, last = oracle.arguments(__doc__, 1992, 2199)
    dates = 0
    tolerated = []
    faults = []
    near_found = set()
    for year in range(first, last + 1):
        near_events = []
        expected = expected_lines(year, near_events)
        near_found.update((d.isoformat(), code) for d, code, _ in near_events)
        allowed = set()
        for date, code, side in near_events:
            allowed.update({date, date + dt.timedelta(days=side)})
        status, actual, error = oracle.days(kallist, year)
        if status != 0 or len(actual) != len(expected):
            faults.append("%d: kallist exited %d with %d lines, standard "
                          "error %r" % (year, status, len(actual), error))
            continue
        for want, got in zip(expected, actual):
            dates += 1
            if want == got:
                continue
            day = dt.date.fromisoformat(want.split("\t")[0])
            (tolerated if day in allowed else faults).append(
                "expected %r, kallist %r" % (want, got))
    print("compared %d years (%d-%d), %d dates" % (last - first + 1, first, last, dates))
    listed = {(d, c) for d, c in NEAR_MIDNIGHT if first <= int(d[:4]) <= last}
    if near_found != listed:
        faults.append("NEAR_MIDNIGHT is out of date: found %s, listed %s" % (
            sorted(near_found), sorted(listed)))
    return oracle.report(faults, tolerated)


if __name__ == "__main__":
    sys.exit(main())

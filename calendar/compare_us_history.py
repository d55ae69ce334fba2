#!/usr/bin/env python3
"""Checks the US federal holidays and daylight-saving days that `kallist
--days YEAR` shows for every year from 1900 to 2199 against independent
sources: python-holidays for the federal holidays on their own dates (not
the days off observed for them), workalendar for Juneteenth, and the
system's time zone data (America/New_York) for the days the clocks change.

Both ways: every holiday and change must show its code on its date, unless
an occasion the list puts first is there too (checked here as well: Yom
Kippur before Columbus Day, Father's Day or the June solstice before
Juneteenth, Easter or April Fools' Day before the start of daylight saving,
Halloween or the September equinox before its end); and every date showing
one of these codes must be such a holiday or change.

Usage: compare_us_history.py [--emulator PROGRAM] KALLIST [FIRST_YEAR [LAST_YEAR]]
(--emulator runs KALLIST under PROGRAM: wine for a Windows build.)
Exits 0 when all agree, 1 otherwise, 77 (skipped, as CTest counts it) with
the reason on standard output when a module or the zone data is missing.
"""
import datetime as dt
import sys
import tempfile

import oracle

ephem, holidays, hebrew, dateutil_easter, workalendar_usa, _ = oracle.modules(
    "install the Debian packages python3-holidays, python3-workalendar, "
    "python3-ephem, python3-convertdate and python3-dateutil",
    "ephem", "holidays", "convertdate.hebrew", "dateutil.easter",
    "workalendar.usa", "zoneinfo")
easter = dateutil_easter.easter
UnitedStates = workalendar_usa.UnitedStates

NEW_YORK = oracle.new_york()

# python-holidays' names of the federal holidays, and the codes the list
# gives them. Washington's Birthday is WASH on 22 February and PRES on the
# third Monday of February that replaced it.
FEDERAL = {
    "New Year's Day": "NEWY",
    "Martin Luther King, Jr. Day": "KING",
    "Memorial Day": "MEMO",
    "Independence Day": "INDE",
    "Labor Day": "LABO",
    "Columbus Day": "COLU",
    "Veterans Day": "VETS",
    "Armistice Day": "VETS",
    "Thanksgiving": "THAN",
    "Christmas Day": "XMAS",
}
# Codes that only these holidays and changes give. WASH and NEWY stay out:
# Washington's birthday is shown on 22 February in every year, and NEWY,
# INDE and XMAS fall on their dates in every year alike.
CHECKED_BACK = {"KING", "PRES", "MEMO", "LABO", "COLU", "VETS", "THAN",
                "JUNT", "DLSS", "DLSF"}

UTC_MINUS_5 = dt.timedelta(hours=-5)

# The fixed tables decide 1 October 1992 to 31 December 1996 as they stand,
# and they have no row for Columbus Day 1992: their first 1992 row is later.
FIXED_TABLE_GAPS = {dt.date(1992, 10, 12): "COLU"}


def season_date(instant):
    return (ephem.Date(instant).datetime() + UTC_MINUS_5).date()


def expected(year):
    """date -> (code, the codes that may stand there instead)."""
    found = {}
    for date, name in holidays.UnitedStates(years=year,
                                            observed=False).items():
        if name == "Washington's Birthday":
            code = "WASH" if date.month == 2 and date.day == 22 else "PRES"
        elif name in FEDERAL:
            code = FEDERAL[name]
        else:
            continue
        found[date] = code
    if year >= 2021:
        date, _ = UnitedStates().get_juneteenth_day(year)
        found[date] = "JUNT"
    for date, starts in oracle.offset_changes(NEW_YORK, year):
        found[date] = "DLSS" if starts else "DLSF"

    # What may stand first on those dates, each checked by its own source.
    yom_kippur = dt.date(*hebrew.to_gregorian(year + 3761, 7, 10))
    start = ephem.Date(dt.datetime(year, 1, 1))
    june_solstice = season_date(ephem.next_summer_solstice(start))
    september_equinox = season_date(ephem.next_autumnal_equinox(start))
    sunday = easter(year)
    first = {}
    for date, code in found.items():
        allowed = set()
        if code == "COLU" and date == yom_kippur:
            allowed.add("YOMK")
        if code == "JUNT":
            if date.weekday() == 6 and 15 <= date.day <= 21:
                allowed.add("FATH")
            if date == june_solstice:
                allowed.add("SUMM")
        if code == "DLSS":
            if date == sunday:
                allowed.add("EAST")
            if (date.month, date.day) == (4, 1):
                allowed.add("FOOL")
        if code == "DLSF":
            if (date.month, date.day) == (10, 31):
                allowed.add("HALL")
            if date == september_equinox:
                allowed.add("AUTU")
        first[date] = (code, allowed)
    return first


def main():
    kallist, first, last = oracle.arguments(__doc__, 1900, 2199)
    faults = []
    checked = 0
    # An empty directory: no KALENDO.INI, so the built-in list and the
    # classic zone.
    with tempfile.TemporaryDirectory() as directory:
        for year in range(first, last + 1):
            codes, error = oracle.shown(kallist, year, directory)
            if codes is None:
                faults.append("%d: kallist failed: %s" % (year, error))
                continue
            want = expected(year)
            for date, (code, allowed) in sorted(want.items()):
                checked += 1
                got = codes.get(date)
                if got is None and FIXED_TABLE_GAPS.get(date) == code:
                    continue
                if got != code and got not in allowed:
                    faults.append("%s: expected %s, kallist shows %s" % (
                        date, code, got or "a countdown"))
            for date, code in sorted(codes.items()):
                if code in CHECKED_BACK and want.get(date, (None,))[0] != code:
                    faults.append("%s: kallist shows %s, which is not there"
                                  % (date, code))
    print("compared %d holidays and clock changes, %d-%d" % (checked, first,
                                                             last))
    return oracle.report(faults)


if __name__ == "__main__":
    sys.exit(main())

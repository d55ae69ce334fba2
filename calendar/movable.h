// The calendar of one four-digit year, computed: its screen-code rows and
// its countdown rules, in the forms the fixed tables use, so that
// findScreenCode and findCountdown walk them unchanged.
#ifndef KALENDO_CALENDAR_MOVABLE_H_
#define KALENDO_CALENDAR_MOVABLE_H_

#include <vector>

#include "calendar/countdown_schedule.h"
#include "calendar/screen_table.h"

namespace kalendo {

struct YearCalendar {
  // Every-year rows (year kEveryYear) and the year's own rows (its two-digit
  // year), month by month in the order that decides which row wins.
  std::vector<ScreenEntry> rows;
  // Every-year rules and the year's own rules, month by month in order.
  std::vector<CountdownRule> rules;
};

// The calendar of `fullYear`. Every date of that year gets a code from
// `rows` or, failing that, a countdown from `rules`; no row hides the date
// of one of the twelve countdown holidays. The two-digit years in the
// result say nothing about other centuries: use it for `fullYear` only.
YearCalendar computeYear(int fullYear);

// The Gregorian date of Easter Sunday as a day number (see day_count.h).
int easterSunday(int year);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_MOVABLE_H_

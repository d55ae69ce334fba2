// The screen-code table: which dates have an occasion screen, and which.
#ifndef KALENDO_CALENDAR_SCREEN_TABLE_H_
#define KALENDO_CALENDAR_SCREEN_TABLE_H_

#include <optional>
#include <span>
#include <string_view>

#include "calendar/calendar_date.h"

namespace kalendo {

// One row: the date it names (a day in every year, or in one two-digit year)
// and the occasion's code.
struct ScreenEntry {
  int month;  // 1 to 12
  int day;    // 1 to 31
  int year;   // kEveryYear, or a two-digit year
  ScreenCode code;

  friend bool operator==(const ScreenEntry&, const ScreenEntry&) = default;
};

// The fixed table, month by month, each month's rows in the order that
// decides which row wins when two name the same date.
std::span<const ScreenEntry> fixedScreenTable();

// The code of the first row of `rows` in the date's month whose day is the
// date's day and whose year is every year or the date's two-digit year;
// none when no row matches.
std::optional<ScreenCode> findScreenCode(std::span<const ScreenEntry> rows,
                                         const CalendarDate& date);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_SCREEN_TABLE_H_

// The date that the calendar tables are consulted with, and the two kinds of
// answer they give.
#ifndef KALENDO_CALENDAR_CALENDAR_DATE_H_
#define KALENDO_CALENDAR_CALENDAR_DATE_H_

#include <string_view>

namespace kalendo {

// Today as the tables see it. `twoDigitYear` is the calendar year modulo 100,
// the form every fixed table compares; `fullYear` keeps the four-digit year so
// that years the fixed tables do not cover can be told apart (1993 and 2093).
struct CalendarDate {
  int month = 1;         // 1 to 12
  int day = 1;           // day of the month
  int twoDigitYear = 0;  // 0 to 99
  int fullYear = 2000;
};

// Builds the date for a four-digit year, month and day; no range check.
constexpr CalendarDate makeCalendarDate(int fullYear, int month, int day) {
  int twoDigits = fullYear % 100;
  if (twoDigits < 0) twoDigits += 100;
  return CalendarDate{month, day, twoDigits, fullYear};
}

// One to eight upper-case letters or digits naming one occasion screen (four
// in the fixed tables). Refers to a string literal or into the occasion
// calendar it came from, which must outlive it.
using ScreenCode = std::string_view;

// The title of a countdown target, UTF-8: 17 characters, centred, for the
// classic titles and the shorter ones, up to 37 for a longer one. Like
// ScreenCode, it refers to a string literal or into its occasion calendar.
using HolidayTitle = std::string_view;

inline constexpr std::size_t kHolidayTitleWidth = 17;

// The longest title an occasion list may give, in characters: it is
// centred in the countdown box with a blank either side.
inline constexpr std::size_t kLongestHolidayTitle = 37;

// A number of days and the holiday they count down to.
struct Countdown {
  int days = 0;
  HolidayTitle title;

  friend bool operator==(const Countdown&, const Countdown&) = default;
};

// A row's year: every year, or one two-digit year.
inline constexpr int kEveryYear = -1;

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_CALENDAR_DATE_H_

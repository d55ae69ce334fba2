// The countdown schedule: on a date without an occasion screen, which of the
// twelve major holidays comes next and in how many days.
#ifndef KALENDO_CALENDAR_COUNTDOWN_SCHEDULE_H_
#define KALENDO_CALENDAR_COUNTDOWN_SCHEDULE_H_

#include <array>
#include <optional>
#include <span>

#include "calendar/calendar_date.h"

namespace kalendo {

// The twelve titles, each 17 characters, centred by the spaces they carry.
inline constexpr HolidayTitle kValentinesDay = " Valentines  Day ";
inline constexpr HolidayTitle kStPatricksDay = "St. Patrick's Day";
inline constexpr HolidayTitle kEasterSunday = "  Easter Sunday  ";
inline constexpr HolidayTitle kMothersDay = "  Mother's  Day  ";
inline constexpr HolidayTitle kMemorialDay = "  Memorial  Day  ";
inline constexpr HolidayTitle kFathersDay = "  Father's  Day  ";
inline constexpr HolidayTitle kIndependenceDay = "Independence  Day";
inline constexpr HolidayTitle kLaborDay = "    Labor Day    ";
inline constexpr HolidayTitle kHalloween = "    Halloween    ";
inline constexpr HolidayTitle kThanksgivingDay = "Thanksgiving  Day";
inline constexpr HolidayTitle kChristmasDay = "  Christmas Day  ";
inline constexpr HolidayTitle kNewYearsDay = "  New Years Day  ";

// A holiday the countdown counts to: its title and the code of the
// occasion whose date it is.
struct CountdownTarget {
  HolidayTitle title;
  ScreenCode code;
};

// The twelve targets in the order their holidays fall in the year.
inline constexpr std::array<CountdownTarget, 12> kCountdownTargets = {{
    {kValentinesDay, "VALE"},
    {kStPatricksDay, "STPA"},
    {kEasterSunday, "EAST"},
    {kMothersDay, "MOTH"},
    {kMemorialDay, "MEMO"},
    {kFathersDay, "FATH"},
    {kIndependenceDay, "INDE"},
    {kLaborDay, "LABO"},
    {kHalloween, "HALL"},
    {kThanksgivingDay, "THAN"},
    {kChristmasDay, "XMAS"},
    {kNewYearsDay, "NEWY"},
}};

enum class DayTest {
  kAnyDay,
  kBelow,  // the day of the month is strictly below the bound
  kAbove,  // the day of the month is strictly above the bound
};

// One rule: in its month and year, on the days its test admits, the count is
// targetDay minus the day of the month.
struct CountdownRule {
  int month;  // 1 to 12
  int year;   // kEveryYear, or a two-digit year
  DayTest test;
  int bound;  // unused for kAnyDay
  HolidayTitle title;
  // The target's date as a day counted from day 0 of the rule's month (the
  // last day of the month before), so beyond the month's length when the
  // target falls in a later month.
  int targetDay;

  friend bool operator==(const CountdownRule&, const CountdownRule&) = default;
};

// The fixed schedule, month by month, each month's rules in order.
std::span<const CountdownRule> fixedCountdownSchedule();

// The countdown of the first rule of `rules` in the date's month that
// applies to the date; none when no rule applies.
std::optional<Countdown> findCountdown(std::span<const CountdownRule> rules,
                                       const CalendarDate& date);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_COUNTDOWN_SCHEDULE_H_

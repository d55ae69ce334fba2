#include "calendar/calendar.h"

#include <span>

#include "calendar/countdown_schedule.h"
#include "calendar/day_count.h"
#include "calendar/movable.h"
#include "calendar/screen_table.h"

namespace kalendo {
namespace {

// Both calendars answer every date (their tests walk every date); a gap
// would be a fault in them, and value() stops on it rather than guess.
CalendarOutcome decide(std::span<const ScreenEntry> rows,
                       std::span<const CountdownRule> rules,
                       const CalendarDate& date) {
  if (std::optional<ScreenCode> code = findScreenCode(rows, date)) {
    return *code;
  }
  return findCountdown(rules, date).value();
}

}  // namespace

bool isFixedTableDate(const CalendarDate& date) {
  if (date.fullYear == 1992) return date.month >= 10;
  return date.fullYear >= 1993 && date.fullYear <= 1996;
}

CalendarOutcome decideOutcome(const CalendarDate& date) {
  if (isFixedTableDate(date)) {
    return decide(fixedScreenTable(), fixedCountdownSchedule(), date);
  }
  const YearCalendar computed = computeYear(date.fullYear);
  return decide(computed.rows, computed.rules, date);
}

Countdown countdownWithoutOccasion(const CalendarDate& date) {
  // The countdown rules of the date's own month answer most dates. On a
  // countdown holiday itself they give none (or zero days), so the count is
  // taken from the first later date that has one, plus the days between.
  const int today = dayNumber(date.fullYear, date.month, date.day);
  for (int ahead = 0;; ++ahead) {
    const CivilDate later = civilDate(today + ahead);
    const CalendarDate asked =
        makeCalendarDate(later.year, later.month, later.day);
    std::optional<Countdown> countdown;
    if (isFixedTableDate(asked)) {
      countdown = findCountdown(fixedCountdownSchedule(), asked);
    } else {
      countdown = findCountdown(computeYear(later.year).rules, asked);
    }
    if (countdown && countdown->days >= 1) {
      countdown->days += ahead;
      return *countdown;
    }
  }
}

std::vector<CalendarOutcome> yearOutcomes(int fullYear) {
  const YearCalendar computed = computeYear(fullYear);
  std::vector<CalendarOutcome> outcomes;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= daysInMonth(fullYear, month); ++day) {
      const CalendarDate date = makeCalendarDate(fullYear, month, day);
      outcomes.push_back(
          isFixedTableDate(date)
              ? decide(fixedScreenTable(), fixedCountdownSchedule(), date)
              : decide(computed.rows, computed.rules, date));
    }
  }
  return outcomes;
}

}  // namespace kalendo

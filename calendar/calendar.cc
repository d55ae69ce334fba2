#include "calendar/calendar.h"

#include <span>

#include "calendar/countdown_schedule.h"
#include "calendar/day_count.h"
#include "calendar/movable.h"
#include "calendar/screen_table.h"

namespace kalendo {
namespace {

std::optional<CalendarOutcome> decide(std::span<const ScreenEntry> rows,
                                      std::span<const CountdownRule> rules,
                                      const CalendarDate& date) {
  if (std::optional<ScreenCode> code = findScreenCode(rows, date)) {
    return *code;
  }
  if (std::optional<Countdown> countdown = findCountdown(rules, date)) {
    return *countdown;
  }
  return std::nullopt;
}

}  // namespace

bool isFixedTableDate(const CalendarDate& date) {
  if (date.fullYear == 1992) return date.month >= 10;
  return date.fullYear >= 1993 && date.fullYear <= 1996;
}

std::optional<CalendarOutcome> decideOutcome(const CalendarDate& date) {
  if (isFixedTableDate(date)) {
    return decide(fixedScreenTable(), fixedCountdownSchedule(), date);
  }
  const YearCalendar computed = computeYear(date.fullYear);
  return decide(computed.rows, computed.rules, date);
}

std::optional<Countdown> countdownWithoutOccasion(const CalendarDate& date) {
  const int today = dayNumber(date.fullYear, date.month, date.day);
  int computedYear = date.fullYear;
  YearCalendar computed = computeYear(computedYear);
  for (int ahead = 0; ahead <= 2 * 366; ++ahead) {
    const CivilDate civil = civilDate(today + ahead);
    const CalendarDate next =
        makeCalendarDate(civil.year, civil.month, civil.day);
    std::optional<Countdown> countdown;
    if (isFixedTableDate(next)) {
      countdown = findCountdown(fixedCountdownSchedule(), next);
    } else {
      if (civil.year != computedYear) {
        computedYear = civil.year;
        computed = computeYear(computedYear);
      }
      countdown = findCountdown(computed.rules, next);
    }
    // A rule that counts no days would name today's own holiday.
    if (countdown && countdown->days + ahead > 0) {
      return Countdown{countdown->days + ahead, countdown->title};
    }
  }
  return std::nullopt;
}

std::vector<CalendarOutcome> yearOutcomes(int fullYear) {
  const YearCalendar computed = computeYear(fullYear);
  std::vector<CalendarOutcome> outcomes;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= daysInMonth(fullYear, month); ++day) {
      const CalendarDate date = makeCalendarDate(fullYear, month, day);
      const std::optional<CalendarOutcome> outcome =
          isFixedTableDate(date)
              ? decide(fixedScreenTable(), fixedCountdownSchedule(), date)
              : decide(computed.rows, computed.rules, date);
      // Both calendars answer every date; a gap would be a fault in them.
      outcomes.push_back(outcome.value());
    }
  }
  return outcomes;
}

}  // namespace kalendo

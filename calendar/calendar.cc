#include "calendar/calendar.h"

#include <span>

#include "calendar/countdown_schedule.h"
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

}  // namespace kalendo

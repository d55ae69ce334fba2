// What today is: an occasion with its own screen, or a countdown to the next
// major holiday.
#ifndef KALENDO_CALENDAR_CALENDAR_H_
#define KALENDO_CALENDAR_CALENDAR_H_

#include <optional>
#include <variant>

#include "calendar/calendar_date.h"

namespace kalendo {

using CalendarOutcome = std::variant<ScreenCode, Countdown>;

// Asks the screen-code table first and, only when it names nothing, the
// countdown schedule. None when neither answers the date.
std::optional<CalendarOutcome> decideOutcome(const CalendarDate& date);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_CALENDAR_H_

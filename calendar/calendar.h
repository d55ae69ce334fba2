// What today is: an occasion with its own screen, or a countdown to the next
// major holiday.
#ifndef KALENDO_CALENDAR_CALENDAR_H_
#define KALENDO_CALENDAR_CALENDAR_H_

#include <variant>
#include <vector>

#include "calendar/calendar_date.h"

namespace kalendo {

using CalendarOutcome = std::variant<ScreenCode, Countdown>;

// Asks the screen rows first and, only when they name nothing, the countdown
// rules. From 1 October 1992 to 31 December 1996 these are the fixed tables,
// exactly as they stand; every other date uses the calendar computed for its
// four-digit year (`fullYear`). Every date has an outcome.
CalendarOutcome decideOutcome(const CalendarDate& date);

// The outcome of every date of the four-digit year, 1 January first, as
// decideOutcome gives it, with the year's calendar computed once.
std::vector<CalendarOutcome> yearOutcomes(int fullYear);

// The countdown that the date would have if it had no occasion screen: to
// the next countdown holiday after the date, at least one day ahead. Used on
// an occasion whose screen the operator has not made.
Countdown countdownWithoutOccasion(const CalendarDate& date);

// True for the dates that the fixed tables decide.
bool isFixedTableDate(const CalendarDate& date);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_CALENDAR_H_

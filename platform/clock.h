// The system's clock, as the programs need it: today's date where the board
// is.
#ifndef KALENDO_PLATFORM_CLOCK_H_
#define KALENDO_PLATFORM_CLOCK_H_

#include <chrono>

namespace kalendo {

class BoardZone;

// Today's date in the local time zone (TZ and the system's zone data decide
// which), read from the system clock at the call. A date that is not ok()
// when the clock is past what a date can hold (a year beyond 32767).
std::chrono::year_month_day localToday();

// Today's date where the board is: on the clock of `zone` when it decides
// today (a named zone), else localToday(). Not ok() as localToday() is.
std::chrono::year_month_day boardToday(const BoardZone& zone);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_CLOCK_H_

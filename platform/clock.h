// The system's clock, as the programs need it: today's date where the board
// is.
#ifndef KALENDO_PLATFORM_CLOCK_H_
#define KALENDO_PLATFORM_CLOCK_H_

#include <chrono>

namespace kalendo {

// Today's date in the local time zone (TZ and the system's zone data decide
// which), read from the system clock at the call. A date that is not ok()
// when the clock is past what a date can hold (a year beyond 32767).
std::chrono::year_month_day localToday();

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_CLOCK_H_

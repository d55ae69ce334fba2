// The daily run of kalendo: configuration, date, decision, one outcome.
#ifndef KALENDO_DAILY_RUN_H_
#define KALENDO_DAILY_RUN_H_

#include <functional>
#include <string>

#include "calendar/calendar_date.h"

namespace kalendo {

class Console;

// Clears the console, reads the configuration at `configurationPath`, asks
// `today` for the date and runs the holiday or the countdown outcome. False,
// with a one-line reason in `error`, when the configuration cannot be read
// (nothing else is then shown or written) or when the countdown's display
// file cannot be written.
bool runDaily(Console& console, const std::function<CalendarDate()>& today,
              const std::string& configurationPath, std::string* error);

}  // namespace kalendo

#endif  // KALENDO_DAILY_RUN_H_

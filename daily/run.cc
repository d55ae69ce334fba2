#include "daily/run.h"

#include <variant>

#include "calendar/calendar.h"
#include "console/console.h"
#include "daily/configuration.h"
#include "daily/countdown_screen.h"
#include "daily/holiday_outcome.h"

namespace kalendo {

bool runDaily(Console& console, const std::function<CalendarDate()>& today,
              const std::string& configurationPath, std::string* error) {
  console.clear();
  Configuration configuration;
  if (!readConfiguration(configurationPath, &configuration, error))
    return false;
  const CalendarDate date = today();
  const CalendarOutcome outcome = decideOutcome(date);
  if (const ScreenCode* code = std::get_if<ScreenCode>(&outcome)) {
    showHolidayOutcome(*code, configuration, console);
    return true;
  }
  return showCountdown(std::get<Countdown>(outcome), configuration, console,
                       error);
}

}  // namespace kalendo

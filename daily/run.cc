#include "daily/run.h"

#include <cstdio>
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
  const std::optional<CalendarOutcome> outcome = decideOutcome(date);
  if (!outcome) {
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d", date.fullYear,
                  date.month, date.day);
    *error = std::string("the calendar has no entry for ") + when +
             "; the display file is left as it was";
    return false;
  }
  if (const ScreenCode* code = std::get_if<ScreenCode>(&*outcome)) {
    showHolidayOutcome(*code, configuration, console);
    return true;
  }
  return showCountdown(std::get<Countdown>(*outcome), configuration, console,
                       error);
}

}  // namespace kalendo

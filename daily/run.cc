#include "daily/run.h"

#include <cstdio>
#include <string>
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
  if (!isCalendarDate(date.fullYear, date.month, date.day)) {
    // Checked before the calendar is asked: its computations are meant for
    // these years, and a clock far off is a fault to report, not a day.
    char when[64] = "a date past the last one the system clock can give";
    if (date.month >= 1 && date.month <= 12) {
      std::snprintf(when, sizeof when, "%04d-%02d-%02d", date.fullYear,
                    date.month, date.day);
    }
    *error = std::string("today's date (") + when + ") is outside the years " +
             std::to_string(kFirstCalendarYear) + " to " +
             std::to_string(kLastCalendarYear) +
             " that the calendar covers; the display file is left as it was";
    return false;
  }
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

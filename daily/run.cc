#include "daily/run.h"

#include <variant>

#include "calendar/calendar.h"
#include "console/console.h"
#include "daily/configuration.h"
#include "daily/countdown_screen.h"
#include "daily/holiday_outcome.h"
#include "daily/settings.h"
#include "platform/file_io.h"
#include "platform/quoting.h"

namespace kalendo {
namespace {

// Under the countdown's "Done!" (row 16).
constexpr int kMissingScreenRow = 18;

}  // namespace

bool runDaily(Console& console, const std::function<CalendarDate()>& today,
              const std::string& configurationPath, const Settings& settings,
              std::string* error) {
  console.clear();
  Configuration configuration;
  if (!readConfiguration(configurationPath, &configuration, error))
    return false;
  const CalendarDate date = today();
  const CalendarOutcome outcome = decideOutcome(date);
  if (const ScreenCode* code = std::get_if<ScreenCode>(&outcome)) {
    // Looked for before anything is shown: a board whose operator has not
    // made the occasion's screen gets the day's countdown instead, never
    // yesterday's display file, and the console never announces a holiday
    // it cannot show.
    const std::string screen =
        occasionScreenPath(configuration.screenDirectory, *code);
    if (!isMissing(screen)) {
      return showHolidayOutcome(*code, configuration, console, error);
    }
    const bool written =
        showCountdown(countdownWithoutOccasion(date), configuration,
                      settings.dialect, console, error);
    console.moveTo(kMissingScreenRow, 1);
    console.writeLine("No screen for " + std::string(*code) + ": " +
                      quoteForMessage(screen) +
                      " is missing; the countdown is shown instead");
    return written;
  }
  return showCountdown(std::get<Countdown>(outcome), configuration,
                       settings.dialect, console, error);
}

}  // namespace kalendo

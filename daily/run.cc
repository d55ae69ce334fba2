#include "daily/run.h"

#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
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

// Only an operator's lists can leave a date so; the built-in ones cannot.
std::string noTargetError(const CalendarDate& date) {
  return "no countdown target of the occasion lists falls within eight years "
         "after " +
         isoDate(date.fullYear, date.month, date.day) +
         "; the display file is left as it was";
}

}  // namespace

bool runDaily(Console& console, const std::function<CalendarDate()>& today,
              const std::string& configurationPath, const Settings& settings,
              const OccasionCalendar& calendar, std::string* error) {
  console.clear();
  Configuration configuration;
  if (!readConfiguration(configurationPath, &configuration, error))
    return false;
  const CalendarDate date = today();
  if (!isCalendarDate(date.fullYear, date.month, date.day)) {
    // Checked before the calendar is asked: its computations are meant for
    // these years, and a clock far off is a fault to report, not a day.
    std::string when = "a date past the last one the system clock can give";
    if (date.month >= 1 && date.month <= 12) {
      when = isoDate(date.fullYear, date.month, date.day);
    }
    *error = "today's date (" + when + ") is outside the years " +
             std::to_string(kFirstCalendarYear) + " to " +
             std::to_string(kLastCalendarYear) +
             " that the calendar covers; the display file is left as it was";
    return false;
  }
  const std::optional<CalendarOutcome> found = calendar.outcomeOn(date);
  if (!found) {
    *error = noTargetError(date);
    return false;
  }
  const CalendarOutcome& outcome = *found;
  if (const ScreenCode* code = std::get_if<ScreenCode>(&outcome)) {
    // Looked for before anything is shown: a board whose operator has not
    // made the occasion's screen gets the day's countdown instead, never
    // yesterday's display file, and the console never announces a holiday
    // it cannot show.
    const std::vector<std::string> screens = existingOccasionScreens(
        configuration.screenDirectory, *code, settings.screenExtension);
    if (!screens.empty()) {
      // A fresh pick on every run, among all the occasion's screens.
      std::random_device seed;
      std::uniform_int_distribution<std::size_t> pick(0, screens.size() - 1);
      return showHolidayOutcome(screens[pick(seed)], configuration, console,
                                error, settings.words);
    }
    const std::string screen = occasionScreenPath(
        configuration.screenDirectory, *code, settings.screenExtension);
    const std::optional<Countdown> countdown =
        calendar.countdownWithoutOccasion(date);
    if (!countdown) {
      *error = noTargetError(date);
      return false;
    }
    const bool written =
        showCountdown(*countdown, configuration, settings.dialect, console,
                      error, settings.words);
    console.moveTo(kMissingScreenRow, 1);
    console.writeLine(fillIn(fillIn(settings.words.missing, "code", *code),
                             "path", quoteForMessage(screen)));
    return written;
  }
  return showCountdown(std::get<Countdown>(outcome), configuration,
                       settings.dialect, console, error, settings.words);
}

}  // namespace kalendo

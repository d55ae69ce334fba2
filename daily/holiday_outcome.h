// The outcome on a date with an occasion screen: the operator's screen for
// the occasion is copied over the display file.
#ifndef KALENDO_DAILY_HOLIDAY_OUTCOME_H_
#define KALENDO_DAILY_HOLIDAY_OUTCOME_H_

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "daily/board_words.h"
#include "daily/configuration.h"

namespace kalendo {

class Console;
class OccasionCalendar;

// The occasion screen shown on a date whose outcome is the occasion `code`.
struct ChosenScreen {
  ScreenCode code;   // whose screen it is: `code`, or another of the date's
  std::string path;  // one of occasionScreensToShow's paths
  int number = 0;    // 0 for CODE.EXT, 1 to 9 for a numbered screen
};

// The screen the run shows on `date`, whose outcome is the occasion `code`:
// one of the code's screens (occasionScreensToShow, daily/configuration.h),
// picked afresh at random on every call; without any, one of the first of
// the date's other occasions (OccasionCalendar::occasionsOn) that has
// screens. None when no occasion of the date has one: the day then gets its
// countdown.
std::optional<ChosenScreen> chooseOccasionScreen(
    const OccasionCalendar& calendar, const CalendarDate& date, ScreenCode code,
    std::string_view screenDirectory, std::string_view extension,
    bool folderUsable);

// Shows the holiday messages (the words') in green on black and copies the
// occasion screen at `screenPath` over the display file, "Done!" last (or
// "Failed!", see showWriteResult). False, with a one-line reason in
// `error`, when the screen cannot be read or the display file cannot be
// replaced; the display file is then as it was. The caller
// has made sure beforehand that the screen exists (see runDaily). With
// `converted`, the screen already converted to the board's dialect, those
// bytes are written in place of a copy. With `outcomeRow`, nothing is shown
// after "Writing Output File" and the outcome's row, 17, is set there, for
// the caller to show the outcome (showOutcome, daily/pause.h) once the run's
// other work is done.
bool showHolidayOutcome(const std::string& screenPath,
                        const Configuration& configuration, Console& console,
                        std::string* error,
                        const BoardWords& words = classicWords(),
                        const std::string* converted = nullptr,
                        int* outcomeRow = nullptr);

}  // namespace kalendo

#endif  // KALENDO_DAILY_HOLIDAY_OUTCOME_H_

#include "daily/run.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "console/code_page.h"
#include "console/console.h"
#include "daily/configuration.h"
#include "daily/countdown_screen.h"
#include "daily/holiday_outcome.h"
#include "daily/outputs.h"
#include "daily/pause.h"
#include "daily/run_log.h"
#include "daily/settings.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/quoting.h"
#include "text/lines.h"

namespace kalendo {
namespace {

// Only an operator's lists can leave a date so; the built-in ones cannot.
std::string noTargetError(const CalendarDate& date) {
  return "no countdown target of the occasion lists falls within eight years "
         "after " +
         isoDate(date.fullYear, date.month, date.day) +
         "; the display file is left as it was";
}

// What the day showed, as the log says it.
std::string countdownOutcome(const Countdown& countdown) {
  return "countdown " + std::to_string(countdown.days) +
         (countdown.days == 1 ? " day" : " days") + " to " +
         quoteForMessage(trim(countdown.title));
}

std::string occasionOutcome(std::string_view code, std::string_view title,
                            const std::string& screen) {
  return "occasion " + std::string(code) + " " + quoteForMessage(trim(title)) +
         ", screen " + quoteForMessage(screen);
}

}  // namespace

bool runDaily(Console& console, const std::function<CalendarDate()>& today,
              const std::string& configurationPath, const Settings& settings,
              const OccasionCalendar& calendar, std::string* error,
              RunRecord* record) {
  RunRecord ignored;
  if (record == nullptr) record = &ignored;
  Configuration configuration;
  bool savedAsUtf16 = false;
  const bool read = readConfiguration(configurationPath, &configuration, error,
                                      &savedAsUtf16);
  // A configuration saved as UTF-16 is refused with nothing shown; the
  // console is cleared before any other outcome, a failure to read included.
  if (savedAsUtf16) return false;
  console.clear();
  if (!read) return false;
  if (!checkWrittenPaths(configurationPath, configuration, settings, calendar,
                         error, &record->logRefused)) {
    return false;
  }
  const CalendarDate date = today();
  if (date.month == 0 && lastClockDate().ok()) {
    *error = clockPastItsLastDate() + "; the display file is left as it was";
    return false;
  }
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
  // A broken screen folder leaves the day to its countdown, as a missing
  // screen does (unless a screen is found all the same, as through a prefix
  // that is no folder), but it is the operator's mistake, and the run says
  // so once the display files are done.
  std::string folderError;
  const bool folderUsable =
      checkScreenDirectory(configuration.screenDirectory, &folderError);
  const std::optional<CalendarOutcome> found = calendar.outcomeOn(date);
  if (!found) {
    *error = noTargetError(date);
    return false;
  }
  const CalendarOutcome& outcome = *found;
  const ScreenCode* code = std::get_if<ScreenCode>(&outcome);
  DayScreens day;
  day.page = boardPageDetails(settings);
  // The countdown in the board's words for the further outputs. A title
  // that the code page lacks leaves it out without a word here: the display
  // file's countdown, written from the same title, reports it.
  const auto boardScreen = [&](const Countdown& target) {
    std::optional<Screen> screen;
    // Made only for further outputs to write.
    if (settings.outputs.empty()) return screen;
    screen.emplace();
    std::string ignored;
    if (!boardCountdownScreen(target, settings.words, &*screen, &ignored)) {
      screen.reset();
    }
    return screen;
  };
  std::optional<Countdown> countdown;
  bool written = false;
  // The occasion whose screen is shown: the date's own, or the next of its
  // occasions that has a screen.
  ScreenCode shownCode;
  // Faults that leave the day's files written, said after them.
  std::vector<std::string> notes;
  // Where the outcome goes once everything is written (0 while no panel is
  // shown), and the panel's lines before it.
  int outcomeRow = 0;
  bool countdownShown = false;
  std::vector<std::string> panelNotes;
  if (code != nullptr) {
    // Looked for before anything is shown: a board whose operator has not
    // made the occasion's screen gets the day's countdown instead, never
    // yesterday's display file, and the console never announces a holiday
    // it cannot show.
    const std::optional<ChosenScreen> chosen = chooseOccasionScreen(
        calendar, date, *code, configuration.screenDirectory,
        settings.screenExtension, folderUsable);
    shownCode = chosen ? chosen->code : *code;
    countdown = calendar.countdownWithoutOccasion(date);
    if (chosen) {
      // Every output takes the same screen.
      day.occasionScreen = chosen->path;
      day.screenNumber = chosen->number;
      day.page.title =
          std::string(calendar.occasionName(shownCode, date.fullYear));
      if (countdown) day.countdown = boardScreen(*countdown);
      // A screen in another dialect than the board's is converted to it;
      // one that cannot be gives the day's countdown, as an output does.
      const Dialect screenDialect = screenDialectOf(settings);
      std::string converted;
      std::string convertError;
      const bool convert = screenDialect != settings.dialect;
      if (convert &&
          !convertScreenFile(day.occasionScreen, screenDialect,
                             settings.dialect, day.page, settings.codePage,
                             &converted, &convertError)) {
        notes.push_back("cannot convert the screen " +
                        quoteForMessage(day.occasionScreen) + " from " +
                        std::string(dialectName(screenDialect)) + " to " +
                        std::string(dialectName(settings.dialect)) +
                        " for the display file: " + convertError +
                        (countdown ? "; it shows the day's countdown"
                                   : "; the display file is left as it was"));
        if (countdown) {
          written = showCountdown(*countdown, configuration, settings.dialect,
                                  console, error, day.page, settings.words,
                                  &outcomeRow);
          countdownShown = true;
          record->outcome = countdownOutcome(*countdown);
        } else {
          *error = notes.back();
          notes.pop_back();
        }
      } else {
        // A language's line names the occasion; the classic one has no
        // place for it and stays as it is.
        BoardWords words = settings.words;
        words.holiday =
            fillIn(words.holiday, "occasion",
                   codePageOrEscapes(settings.codePage, trim(day.page.title)));
        written = showHolidayOutcome(
            day.occasionScreen, configuration, console, error, words,
            convert ? &converted : nullptr, &outcomeRow);
        record->outcome =
            occasionOutcome(shownCode, day.page.title, day.occasionScreen);
      }
      const std::string foreign =
          foreignCodesNote(day.occasionScreen, settings);
      if (!foreign.empty()) notes.push_back(foreign);
    } else if (!countdown) {
      *error = noTargetError(date);
      return false;
    } else {
      const std::string screen = occasionScreenPath(
          configuration.screenDirectory, *code, settings.screenExtension);
      day.countdown = boardScreen(*countdown);
      written =
          showCountdown(*countdown, configuration, settings.dialect, console,
                        error, day.page, settings.words, &outcomeRow);
      countdownShown = true;
      record->outcome = "occasion " + std::string(*code) +
                        " without its screen " + quoteForMessage(screen) +
                        ", " + countdownOutcome(*countdown);
      panelNotes.push_back(fillIn(
          fillIn(settings.words.missing, "code", *code), "path",
          codePageOrEscapes(settings.codePage, quoteForMessage(screen))));
    }
  } else {
    day.countdown = boardScreen(std::get<Countdown>(outcome));
    written = showCountdown(std::get<Countdown>(outcome), configuration,
                            settings.dialect, console, error, day.page,
                            settings.words, &outcomeRow);
    countdownShown = true;
    record->outcome = countdownOutcome(std::get<Countdown>(outcome));
  }
  // Every further output is written whatever became of the display file.
  std::vector<std::string> errors;
  if (written) {
    record->written.push_back(configuration.outputFile);
  } else {
    errors.push_back(writeFailure(
        "the display file " + quoteForMessage(configuration.outputFile),
        configuration.outputFile, *error));
  }
  writeOutputs(settings.outputs, settings, configuration,
               code != nullptr ? shownCode : ScreenCode(), day, &errors,
               &record->written);
  errors.insert(errors.end(), notes.begin(), notes.end());
  if (!folderUsable) errors.push_back(folderError);
  // The panel ends with the outcome of the whole run, after the notes: the
  // missing screen, and each fault but the display file's own, which
  // "Failed!" says (the reason of every fault follows on standard error).
  if (outcomeRow != 0) {
    // The faults' lines are UTF-8, as standard error takes them.
    for (std::size_t i = written ? 0 : 1; i < errors.size(); ++i) {
      panelNotes.push_back(codePageOrEscapes(settings.codePage, errors[i]));
    }
    showOutcome(console, outcomeRow, panelNotes, errors.empty(),
                settings.words);
    if (countdownShown && written) console.setColors(7, 0);
  }
  if (errors.empty()) return true;
  *error = errors.front();
  for (std::size_t i = 1; i < errors.size(); ++i) *error += "\n" + errors[i];
  return false;
}

}  // namespace kalendo

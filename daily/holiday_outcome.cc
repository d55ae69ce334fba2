#include "daily/holiday_outcome.h"

#include <random>
#include <vector>

#include "calendar/calendar.h"
#include "console/console.h"
#include "daily/pause.h"
#include "platform/file_io.h"

namespace kalendo {

std::optional<ChosenScreen> chooseOccasionScreen(
    const OccasionCalendar& calendar, const CalendarDate& date, ScreenCode code,
    std::string_view screenDirectory, std::string_view extension,
    bool folderUsable) {
  ScreenCode shown = code;
  std::vector<std::string> screens =
      occasionScreensToShow(screenDirectory, code, extension, folderUsable);
  if (screens.empty()) {
    const std::vector<ScreenCode> others = calendar.occasionsOn(date);
    for (std::size_t i = 1; i < others.size() && screens.empty(); ++i) {
      screens = occasionScreensToShow(screenDirectory, others[i], extension,
                                      folderUsable);
      if (!screens.empty()) shown = others[i];
    }
  }
  if (screens.empty()) return std::nullopt;
  // A fresh pick on every call, among all the occasion's screens.
  std::random_device seed;
  std::uniform_int_distribution<std::size_t> pick(0, screens.size() - 1);
  ChosenScreen chosen{shown, screens[pick(seed)], 0};
  if (chosen.path != occasionScreenPath(screenDirectory, shown, extension)) {
    chosen.number = chosen.path.back() - '0';
  }
  return chosen;
}

bool showHolidayOutcome(const std::string& screenPath,
                        const Configuration& configuration, Console& console,
                        std::string* error, const BoardWords& words,
                        const std::string* converted, int* outcomeRow) {
  console.setColors(2, 0);
  console.moveTo(13, centredColumn(words.holiday));
  console.writeLine(words.holiday);
  console.moveTo(15, centredColumn(words.writing));
  console.writeLine(words.writing);
  cosmeticPause();
  const bool copied =
      converted != nullptr
          ? replaceFile(configuration.outputFile, *converted, error)
          : replaceFileWithCopy(configuration.outputFile, screenPath, error);
  // Two rows under "Writing Output File".
  constexpr int kOutcomeRow = 17;
  if (outcomeRow != nullptr) {
    *outcomeRow = kOutcomeRow;
  } else {
    showWriteResult(console, kOutcomeRow, copied, words);
  }
  return copied;
}

}  // namespace kalendo

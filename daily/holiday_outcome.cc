#include "daily/holiday_outcome.h"

#include "console/console.h"
#include "daily/pause.h"
#include "platform/file_io.h"

namespace kalendo {

bool showHolidayOutcome(const std::string& screenPath,
                        const Configuration& configuration, Console& console,
                        std::string* error, const BoardWords& words) {
  console.setColors(2, 0);
  console.moveTo(13, centredColumn(words.holiday));
  console.writeLine(words.holiday);
  console.moveTo(15, centredColumn(words.writing));
  console.writeLine(words.writing);
  cosmeticPause();
  // "Done!" comes before the copy, and nothing comes after it.
  console.moveTo(17, centredColumn(words.done));
  console.writeLine(words.done);
  return replaceFileWithCopy(configuration.outputFile, screenPath, error);
}

}  // namespace kalendo

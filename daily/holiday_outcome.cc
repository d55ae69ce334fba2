#include "daily/holiday_outcome.h"

#include "console/console.h"
#include "daily/pause.h"
#include "platform/file_io.h"

namespace kalendo {

bool showHolidayOutcome(const std::string& screenPath,
                        const Configuration& configuration, Console& console,
                        std::string* error) {
  console.setColors(2, 0);
  console.moveTo(13, 30);
  console.writeLine("Today is a Holiday!");
  console.moveTo(15, 30);
  console.writeLine("Writing Output File");
  cosmeticPause();
  // "Done!" comes before the copy, and nothing comes after it.
  console.moveTo(17, 37);
  console.writeLine("Done!");
  return replaceFileWithCopy(configuration.outputFile, screenPath, error);
}

}  // namespace kalendo

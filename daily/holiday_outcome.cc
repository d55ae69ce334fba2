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
  const bool copied =
      replaceFileWithCopy(configuration.outputFile, screenPath, error);
  showWriteResult(console, 17, copied);
  return copied;
}

}  // namespace kalendo

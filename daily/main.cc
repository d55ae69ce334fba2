// kalendo: run once a day, rewrites the board's display file for today.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "calendar/calendar_date.h"
#include "console/console.h"
#include "daily/configuration.h"
#include "daily/run.h"
#include "platform/quoting.h"
#include "platform/signals.h"

namespace {

kalendo::CalendarDate localToday() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return kalendo::makeCalendarDate(local->tm_year + 1900, local->tm_mon + 1,
                                   local->tm_mday);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "kalendo: takes no arguments (got %s)\n",
                 kalendo::quoteForMessage(argv[1]).c_str());
    return 2;
  }
  kalendo::ignoreFileSizeLimitSignal();
  std::unique_ptr<kalendo::Console> console = kalendo::openSystemConsole();
  std::string error;
  const bool ok = kalendo::runDaily(*console, localToday,
                                    kalendo::kConfigurationFileName, &error);
  console.reset();  // restore the terminal before reporting
  if (!ok) {
    std::fprintf(stderr, "kalendo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

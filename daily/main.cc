// kalendo: run once a day, rewrites the board's display file for today.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "calendar/calendar_date.h"
#include "console/console.h"
#include "daily/configuration.h"
#include "daily/run.h"
#include "platform/clock.h"
#include "platform/quoting.h"
#include "platform/signals.h"

namespace {

kalendo::CalendarDate today() {
  const std::chrono::year_month_day date = kalendo::localToday();
  return kalendo::makeCalendarDate(static_cast<int>(date.year()),
                                   static_cast<int>(unsigned(date.month())),
                                   static_cast<int>(unsigned(date.day())));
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
  const bool ok = kalendo::runDaily(*console, today,
                                    kalendo::kConfigurationFileName, &error);
  console.reset();  // restore the terminal before reporting
  if (!ok) {
    std::fprintf(stderr, "kalendo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

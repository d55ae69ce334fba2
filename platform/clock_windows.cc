#include <windows.h>

#include "platform/clock.h"

namespace kalendo {

std::optional<std::int64_t> clockSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Windows' clock runs to the year 30827, past the calendar's end.
std::chrono::year_month_day lastClockDate() {
  return std::chrono::year_month_day(
      std::chrono::year(0), std::chrono::month(0), std::chrono::day(0));
}

// The system's local time, in the time zone chosen in Windows' settings. (The
// C library's localtime would first look at a TZ variable, in a form of its
// own that a POSIX zone name does not fit.)
std::chrono::year_month_day localToday() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return std::chrono::year_month_day(
      std::chrono::year(local.wYear),
      std::chrono::month(static_cast<unsigned>(local.wMonth)),
      std::chrono::day(static_cast<unsigned>(local.wDay)));
}

}  // namespace kalendo

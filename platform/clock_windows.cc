#include <windows.h>

#include "platform/clock.h"

namespace kalendo {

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

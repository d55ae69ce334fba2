#include <time.h>

#include "platform/clock.h"

namespace kalendo {

std::chrono::year_month_day localToday() {
  const time_t now = time(nullptr);
  tm local{};
  // localtime_r rather than localtime: no static buffer shared with other
  // callers. It fails only for a time beyond what tm can hold.
  localtime_r(&now, &local);
  return std::chrono::year_month_day(
      std::chrono::year(local.tm_year + 1900),
      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
      std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

}  // namespace kalendo

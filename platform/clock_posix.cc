#include <time.h>

#include "platform/clock.h"

namespace kalendo {

std::chrono::year_month_day localToday() {
  const time_t now = time(nullptr);
  tm local{};
  // localtime_r rather than localtime: no static buffer shared with other
  // callers. It fails only for a time beyond what tm can hold.
  if (localtime_r(&now, &local) == nullptr ||
      local.tm_year > static_cast<int>(std::chrono::year::max()) - 1900) {
    // Month 0: no valid date, rather than a year cut to what fits.
    return std::chrono::year_month_day(
        std::chrono::year(0), std::chrono::month(0), std::chrono::day(0));
  }
  return std::chrono::year_month_day(
      std::chrono::year(local.tm_year + 1900),
      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
      std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

}  // namespace kalendo

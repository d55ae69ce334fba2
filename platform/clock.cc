#include "platform/clock.h"

#include <cstdint>
#include <optional>

#include "calendar/day_count.h"
#include "calendar/zone.h"

namespace kalendo {

std::chrono::year_month_day boardToday(const BoardZone& zone) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count();
  const std::optional<int> day = zone.dayAt(now);
  if (!day) return localToday();
  const CivilDate date = civilDate(*day);
  if (date.year > static_cast<int>(std::chrono::year::max())) {
    // As localToday(): no valid date rather than a year cut to what fits.
    return std::chrono::year_month_day(
        std::chrono::year(0), std::chrono::month(0), std::chrono::day(0));
  }
  return std::chrono::year_month_day(
      std::chrono::year(date.year),
      std::chrono::month(static_cast<unsigned>(date.month)),
      std::chrono::day(static_cast<unsigned>(date.day)));
}

}  // namespace kalendo

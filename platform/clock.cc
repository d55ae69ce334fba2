#include "platform/clock.h"

#include <cstdint>
#include <optional>

#include "calendar/day_count.h"
#include "calendar/zone.h"

namespace kalendo {

std::chrono::year_month_day boardToday(const BoardZone& zone) {
  // As localToday(): no valid date rather than a year cut to what fits, or
  // when the clock gives no time.
  const std::chrono::year_month_day noDate(
      std::chrono::year(0), std::chrono::month(0), std::chrono::day(0));
  const std::optional<std::int64_t> now = clockSeconds();
  if (!now) return noDate;
  const std::optional<int> day = zone.dayAt(*now);
  if (!day) return localToday();
  const CivilDate date = civilDate(*day);
  if (date.year > static_cast<int>(std::chrono::year::max())) return noDate;
  return std::chrono::year_month_day(
      std::chrono::year(date.year),
      std::chrono::month(static_cast<unsigned>(date.month)),
      std::chrono::day(static_cast<unsigned>(date.day)));
}

std::string clockPastItsLastDate() {
  const std::chrono::year_month_day last = lastClockDate();
  return "the system clock is past " +
         isoDate(static_cast<int>(last.year()),
                 static_cast<int>(unsigned(last.month())),
                 static_cast<int>(unsigned(last.day()))) +
         ", the last date that this system's C library can hold (its time_t "
         "is 32 bits wide)";
}

}  // namespace kalendo

// What the zones of every system share: the walk through a stretch of time
// in search of the clock's changes.
#include "platform/zone_clock.h"

#include <algorithm>

namespace kalendo {

ZoneClockReadings readZoneByDays(
    std::span<const std::int64_t> instants, std::int64_t from, std::int64_t to,
    const std::function<ZoneReading(std::int64_t)>& readingAt,
    const std::function<ZoneChange(std::int64_t, const ZoneReading&,
                                   std::int64_t, const ZoneReading&,
                                   const std::vector<ZoneChange>&)>& narrow) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  ZoneClockReadings result;
  result.readings.reserve(instants.size());
  for (const std::int64_t instant : instants) {
    result.readings.push_back(readingAt(instant));
  }
  std::int64_t known = from;
  ZoneReading knownReading = readingAt(from);
  while (known < to - 1) {
    const std::int64_t probe = std::min(known + kSecondsPerDay, to - 1);
    const ZoneReading probeReading = readingAt(probe);
    if (probeReading == knownReading) {
      known = probe;
      continue;
    }
    const ZoneChange change =
        narrow(known, knownReading, probe, probeReading, result.changes);
    result.changes.push_back(change);
    known = change.instant;
    knownReading = change.after;
  }
  return result;
}

}  // namespace kalendo

// The board's zone from the `zone` setting: the classic zone, the C
// library's local time, or a zone of the system's zone data by its name.
#ifndef KALENDO_PLATFORM_ZONE_CLOCK_H_
#define KALENDO_PLATFORM_ZONE_CLOCK_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/zone.h"

namespace kalendo {

// The zone that a `zone` setting names: "classic" (classicZone()), "local"
// (the C library's local time, from TZ or the system's default) or a name
// from the system's zone data such as "Europe/Berlin". False, with a short
// reason in `error`, when the system's zone data has no zone of that name.
//
// Zones other than classic read the clock through the C library, setting TZ
// for the length of each reading and restoring it after: not for use while
// another thread reads the local time.
bool openZone(std::string_view name, std::shared_ptr<const BoardZone>* zone,
              std::string* error);

// For the systems' clocks, which can tell only the reading at an instant:
// the readings at `instants` and the changes from `from` to `to`, found by
// walking the stretch a day at a time, so that two changes a few days apart
// (as some zones have around Ramadan) are both found. Where two readings a
// day apart differ, `narrow` gives the change between them: called with the
// earlier instant and its reading, the later one and its reading, and the
// changes found so far.
ZoneClockReadings readZoneByDays(
    std::span<const std::int64_t> instants, std::int64_t from, std::int64_t to,
    const std::function<ZoneReading(std::int64_t)>& readingAt,
    const std::function<ZoneChange(std::int64_t, const ZoneReading&,
                                   std::int64_t, const ZoneReading&,
                                   const std::vector<ZoneChange>&)>& narrow);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_ZONE_CLOCK_H_

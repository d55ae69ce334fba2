// The board's zone from the `zone` setting: the classic zone, the C
// library's local time, or a zone of the system's zone data by its name.
#ifndef KALENDO_PLATFORM_ZONE_CLOCK_H_
#define KALENDO_PLATFORM_ZONE_CLOCK_H_

#include <memory>
#include <string>
#include <string_view>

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

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_ZONE_CLOCK_H_

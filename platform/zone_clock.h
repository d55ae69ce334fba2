// The board's zone from the `zone` setting: the classic zone, the C
// library's local time, or a zone of the system's zone data by its name.
#ifndef KALENDO_PLATFORM_ZONE_CLOCK_H_
#define KALENDO_PLATFORM_ZONE_CLOCK_H_

#include <string>
#include <string_view>

#include "calendar/zone.h"

namespace kalendo {

// The zone that `setting` names: "classic", "local" (the local time of the
// C library, from TZ or the system's default) or a name from the system's
// zone data such as "Europe/Berlin". False, with the reason in `reason`,
// when the system's zone data has no zone of that name.
//
// Zones other than classic read the clock through the C library, setting TZ
// for the length of each call and restoring it after: not for use while
// another thread reads the local time.
bool openBoardZone(std::string_view setting, BoardZone* zone,
                   std::string* reason);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_ZONE_CLOCK_H_

// Zones on Windows: the classic zone, and the local time of the zone chosen
// in Windows' settings. Windows keeps no zone data by name, so named zones
// are refused with the reason.
#include <windows.h>

#include <memory>

#include "platform/zone_clock.h"

namespace kalendo {
namespace {

// From 1601-01-01, where FILETIME counts, to 1970-01-01, in seconds.
constexpr std::int64_t kFileTimeEpoch = 11644473600;

std::int64_t secondsOf(const SYSTEMTIME& time) {
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  const std::int64_t ticks =
      (static_cast<std::int64_t>(file.dwHighDateTime) << 32) |
      file.dwLowDateTime;
  return ticks / 10000000 - kFileTimeEpoch;
}

// The local time of Windows' zone at `instant`, with the zone's rules for
// that year. An instant it cannot convert reads as UTC.
ZoneReading readingAt(std::int64_t instant) {
  const std::int64_t ticks = (instant + kFileTimeEpoch) * 10000000;
  const FILETIME file = {static_cast<DWORD>(ticks),
                         static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc, local;
  if (!FileTimeToSystemTime(&file, &utc) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return ZoneReading{};
  }
  const int offset = static_cast<int>(secondsOf(local) - instant);
  TIME_ZONE_INFORMATION zone;
  // Daylight saving is the zone's daylight bias in force: the year has a
  // daylight period and the offset is the one that includes it.
  const bool daylight =
      GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone) &&
      zone.DaylightDate.wMonth != 0 && zone.DaylightBias != 0 &&
      offset == -(zone.Bias + zone.DaylightBias) * 60;
  return ZoneReading{offset, daylight};
}

// Windows' zone. Its rules can be read only as readings at instants, so the
// changes in a stretch are found as on POSIX: a day at a time, each change
// narrowed down to its second by halving.
class WindowsLocalClock : public ZoneClock {
 public:
  ZoneClockReadings read(std::span<const std::int64_t> instants,
                         std::int64_t from, std::int64_t to) const override {
    return readZoneByDays(
        instants, from, to, readingAt,
        [](std::int64_t known, const ZoneReading& knownReading,
           std::int64_t probe, const ZoneReading&,
           const std::vector<ZoneChange>&) {
          std::int64_t low = known;
          std::int64_t high = probe;
          while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            if (readingAt(middle) == knownReading) {
              low = middle;
            } else {
              high = middle;
            }
          }
          return ZoneChange{high, knownReading, readingAt(high)};
        });
  }
};

}  // namespace

bool openZone(std::string_view name, std::shared_ptr<const BoardZone>* zone,
              std::string* error) {
  if (name == kClassicZoneName) {
    *zone = sharedClassicZone();
    return true;
  }
  if (name == "local") {
    *zone = zoneOnClock(std::make_shared<WindowsLocalClock>());
    return true;
  }
  *error =
      "classic or local (the zone chosen in Windows' settings): Windows has "
      "no zone data to look up a zone such as Europe/Berlin by its name";
  return false;
}

}  // namespace kalendo

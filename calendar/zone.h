// The board's zone: the clock on which full moons, equinoxes and solstices
// get their civil dates, and whose daylight-saving changes are the days that
// daylight saving starts and ends.
#ifndef KALENDO_CALENDAR_ZONE_H_
#define KALENDO_CALENDAR_ZONE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kalendo {

// A zone's clock at one instant.
struct ZoneReading {
  int utcOffsetSeconds = 0;  // local time minus UTC
  bool daylightSaving = false;

  friend bool operator==(const ZoneReading&, const ZoneReading&) = default;
};

// A change of a zone's clock: `instant` (seconds since 1970-01-01 00:00 UTC)
// is the first second on which `after` holds.
struct ZoneChange {
  std::int64_t instant = 0;
  ZoneReading before;
  ZoneReading after;
};

// A zone's clock as the system's zone data defines it (platform/zone_clock.h
// opens one). Instants are seconds since 1970-01-01 00:00 UTC.
class ZoneClock {
 public:
  virtual ~ZoneClock() = default;

  // The readings at each of `instants`, in the same order.
  virtual std::vector<ZoneReading> readingsAt(
      std::span<const std::int64_t> instants) const = 0;

  // Every change of the reading from `from` (inclusive) to `to` (exclusive),
  // in order. Changes less than a day apart may be missed.
  virtual std::vector<ZoneChange> changesBetween(std::int64_t from,
                                                 std::int64_t to) const = 0;
};

// What the calendar needs of the zone in one year, as day numbers (see
// day_count.h) of civil dates in the year.
struct ZoneYear {
  // The civil dates of the year's full moons, in order.
  std::vector<int> fullMoons;
  // The March equinox, June solstice, September equinox and December
  // solstice, indexed by Season (astronomy.h).
  std::array<int, 4> seasons{};
  // The days on which the clocks go forward into daylight saving time, and
  // back out of it, each in order; both are empty in a year without it.
  std::vector<int> daylightSavingStarts;
  std::vector<int> daylightSavingEnds;
};

class BoardZone {
 public:
  // The classic zone: full moons and seasons dated on a clock kept at UTC-5
  // all year, and daylight saving as US Eastern time has kept it (the same
  // days as the zone data's America/New_York, built in so that it needs no
  // zone data).
  BoardZone() = default;

  // The zone whose clock is `clock`: moons and seasons dated on it, and
  // daylight saving where it changes. REQUIRES: clock is not null.
  explicit BoardZone(std::shared_ptr<const ZoneClock> clock);

  bool isClassic() const { return clock_ == nullptr; }

  // The year's dates for `fullYear`.
  ZoneYear year(int fullYear) const;

 private:
  std::shared_ptr<const ZoneClock> clock_;
};

// The day number of the civil date `unixSeconds` falls on at
// `utcOffsetSeconds` from UTC.
int civilDayAt(std::int64_t unixSeconds, int utcOffsetSeconds);

// Seconds since 1970-01-01 00:00 UTC of a Julian Day in Universal Time,
// rounded down.
std::int64_t unixSecondsOfJulianDay(double julianDay);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_ZONE_H_

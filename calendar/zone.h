// The board's zone: the clock on which full moons, equinoxes and solstices
// get their civil dates, and whose daylight-saving changes are the days that
// daylight saving starts and ends.
#ifndef KALENDO_CALENDAR_ZONE_H_
#define KALENDO_CALENDAR_ZONE_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/astronomy.h"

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

// Where the board keeps its clock, for the occasions that depend on it.
// Every answer is a day number (see day_count.h) of a civil day in the zone,
// for the four-digit year asked about.
class BoardZone {
 public:
  virtual ~BoardZone() = default;

  // The days on which the year's full moons fall, in order.
  virtual std::vector<int> fullMoonDays(int year) const = 0;
  // The day of the year's equinox or solstice.
  virtual int seasonDay(int year, Season season) const = 0;
  // The days on which the clocks go forward into daylight saving time, and
  // the days on which they go back out of it, each in order; none in a year
  // without daylight saving, two where it pauses within the year.
  virtual std::vector<int> daylightSavingStarts(int year) const = 0;
  virtual std::vector<int> daylightSavingEnds(int year) const = 0;
};

// The classic board's clock: full moons and seasons dated on a clock kept at
// UTC-5 all year, daylight saving as US Eastern time has kept it (the days
// of the zone data's America/New_York, built in so that it needs no zone
// data). Lives for the program.
const BoardZone& classicZone();

// The same, for holders of shared pointers; not owned.
std::shared_ptr<const BoardZone> sharedClassicZone();

inline constexpr std::string_view kClassicZoneName = "classic";

// The zone whose clock is `clock`: moons and seasons dated by its readings,
// daylight saving where its reading goes into and out of it. It keeps the
// last year asked about, so the four questions of one year read the clock
// once; not for use by two threads. REQUIRES: clock is not null.
std::shared_ptr<const BoardZone> zoneOnClock(
    std::shared_ptr<const ZoneClock> clock);

// The day number of the civil date `unixSeconds` falls on at
// `utcOffsetSeconds` from UTC.
int civilDayAt(std::int64_t unixSeconds, int utcOffsetSeconds);

// Seconds since 1970-01-01 00:00 UTC of a Julian Day in Universal Time,
// rounded down.
std::int64_t unixSecondsOfJulianDay(double julianDay);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_ZONE_H_

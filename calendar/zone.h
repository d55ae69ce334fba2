// Where the board keeps its clock, for the occasions that depend on it: the
// civil days of full moons, equinoxes and solstices, and of the changes to
// and from daylight saving time.
#ifndef KALENDO_CALENDAR_ZONE_H_
#define KALENDO_CALENDAR_ZONE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/astronomy.h"

namespace kalendo {

// Every answer is a day number (see day_count.h) of a civil day in the zone,
// for the four-digit year asked about.
class BoardZone {
 public:
  virtual ~BoardZone() = default;

  // The days on which the year's full moons fall, in order.
  virtual std::vector<int> fullMoonDays(int year) const = 0;
  // The day of the year's equinox or solstice.
  virtual int seasonDay(int year, Season season) const = 0;
  // The day on which the clocks go forward to daylight saving time, and the
  // day on which they go back; none in a year without that change.
  virtual std::optional<int> daylightSavingStart(int year) const = 0;
  virtual std::optional<int> daylightSavingEnd(int year) const = 0;
};

// The classic board's clock: moons and seasons dated at UTC-5 all year,
// daylight saving by the United States rule of 1987 (first Sunday of April
// to the last Sunday of October, for earlier years too) and of 2007 (second
// Sunday of March to the first Sunday of November). Lives for the program.
const BoardZone& classicZone();

inline constexpr std::string_view kClassicZoneName = "classic";

// The zone a `zone` setting names. False, with a short reason in `error`,
// for a name this build does not know.
bool openZone(std::string_view name, std::shared_ptr<const BoardZone>* zone,
              std::string* error);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_ZONE_H_

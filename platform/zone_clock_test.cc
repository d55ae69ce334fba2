#include "platform/zone_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "calendar/astronomy.h"
#include "calendar/day_count.h"

namespace kalendo {
namespace {

using MonthDays = std::vector<std::pair<int, int>>;

std::vector<int> days(int year, const MonthDays& monthDays) {
  std::vector<int> numbers;
  for (const auto& [month, day] : monthDays) {
    numbers.push_back(dayNumber(year, month, day));
  }
  return numbers;
}

// Sets TZ for one test and puts back what was there.
class ScopedTz {
 public:
  explicit ScopedTz(const char* value) {
    if (const char* old = getenv("TZ")) saved_ = old;
    setenv("TZ", value, 1);
    tzset();
  }
  ~ScopedTz() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

std::shared_ptr<const BoardZone> openOrFail(const char* name) {
  std::shared_ptr<const BoardZone> zone;
  std::string error;
  EXPECT_TRUE(openZone(name, &zone, &error)) << name << error;
  return zone;
}

// Full moons and seasons in each zone's civil time by PyEphem's instants
// and Python's reading of the same zone data, in years where none of them
// falls within half an hour of local midnight. Daylight saving: the EU's
// last Sundays of March and October (Directive 2000/84/EC), New South
// Wales's first Sundays of April and October, none in Japan since 1951.
TEST(ZoneClockTest, NamedZonesDateMoonsSeasonsAndDaylightSaving) {
  struct Case {
    const char* zone;
    int year;
    MonthDays fullMoons;
    MonthDays seasons;
    MonthDays starts;
    MonthDays ends;
  };
  const Case kCases[] = {
      {"Europe/Berlin",
       2024,
       {{1, 25},
        {2, 24},
        {3, 25},
        {4, 24},
        {5, 23},
        {6, 22},
        {7, 21},
        {8, 19},
        {9, 18},
        {10, 17},
        {11, 15},
        {12, 15}},
       {{3, 20}, {6, 20}, {9, 22}, {12, 21}},
       {{3, 31}},
       {{10, 27}}},
      {"Australia/Sydney",
       2026,
       {{1, 3},
        {2, 2},
        {3, 3},
        {4, 2},
        {5, 2},
        {5, 31},
        {6, 30},
        {7, 30},
        {8, 28},
        {9, 27},
        {10, 26},
        {11, 25},
        {12, 24}},
       {{3, 21}, {6, 21}, {9, 23}, {12, 22}},
       {{10, 4}},
       {{4, 5}}},
      {"Asia/Tokyo",
       2024,
       {{1, 26},
        {2, 24},
        {3, 25},
        {4, 24},
        {5, 23},
        {6, 22},
        {7, 21},
        {8, 20},
        {9, 18},
        {10, 17},
        {11, 16},
        {12, 15}},
       {{3, 20}, {6, 21}, {9, 22}, {12, 21}},
       {},
       {}},
  };
  for (const Case& c : kCases) {
    const std::shared_ptr<const BoardZone> zone = openOrFail(c.zone);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->fullMoonDays(c.year), days(c.year, c.fullMoons)) << c.zone;
    std::vector<int> seasons;
    for (Season season :
         {Season::kMarchEquinox, Season::kJuneSolstice,
          Season::kSeptemberEquinox, Season::kDecemberSolstice}) {
      seasons.push_back(zone->seasonDay(c.year, season));
    }
    EXPECT_EQ(seasons, days(c.year, c.seasons)) << c.zone;
    EXPECT_EQ(zone->daylightSavingStarts(c.year), days(c.year, c.starts))
        << c.zone;
    EXPECT_EQ(zone->daylightSavingEnds(c.year), days(c.year, c.ends)) << c.zone;
  }
}

// The classic zone's built-in US Eastern history against the zone data's
// America/New_York, every year the calendar serves.
TEST(ZoneClockTest, ClassicDaylightSavingIsNewYorksInEveryYear) {
  const std::shared_ptr<const BoardZone> newYork =
      openOrFail("America/New_York");
  ASSERT_NE(newYork, nullptr);
  for (int year = 1900; year <= 2199; ++year) {
    EXPECT_EQ(classicZone().daylightSavingStarts(year),
              newYork->daylightSavingStarts(year))
        << year;
    EXPECT_EQ(classicZone().daylightSavingEnds(year),
              newYork->daylightSavingEnds(year))
        << year;
  }
}

// Japan kept daylight saving from 1948 to 1951, from Saturday midnight to
// the night after the second Saturday of September.
TEST(ZoneClockTest, TokyoHadDaylightSavingOnlyAfterTheWar) {
  const std::shared_ptr<const BoardZone> tokyo = openOrFail("Asia/Tokyo");
  ASSERT_NE(tokyo, nullptr);
  EXPECT_EQ(tokyo->daylightSavingStarts(1950), days(1950, {{5, 7}}));
  EXPECT_EQ(tokyo->daylightSavingEnds(1950), days(1950, {{9, 10}}));
  for (int year : {1947, 1952, 2000}) {
    EXPECT_TRUE(tokyo->daylightSavingStarts(year).empty()) << year;
    EXPECT_TRUE(tokyo->daylightSavingEnds(year).empty()) << year;
  }
}

// Daylight saving that the zone data flags in winter (Ireland's), and that
// stops for Ramadan within the year (Morocco's in 2015, as zdump prints the
// zone data: forward on 29 March and 19 July, back on 14 June and
// 25 October).
TEST(ZoneClockTest, EveryChangeOfTheYearWhicheverWayItIsFlagged) {
  struct Case {
    const char* zone;
    int year;
    MonthDays starts;
    MonthDays ends;
  };
  const Case kCases[] = {
      {"Europe/Dublin", 2024, {{3, 31}}, {{10, 27}}},
      {"Africa/Casablanca", 2015, {{3, 29}, {7, 19}}, {{6, 14}, {10, 25}}},
  };
  for (const Case& c : kCases) {
    const std::shared_ptr<const BoardZone> zone = openOrFail(c.zone);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->daylightSavingStarts(c.year), days(c.year, c.starts))
        << c.zone;
    EXPECT_EQ(zone->daylightSavingEnds(c.year), days(c.year, c.ends)) << c.zone;
  }
}

TEST(ZoneClockTest, LocalIsTheZoneTzNames) {
  const ScopedTz sydney("Australia/Sydney");
  const std::shared_ptr<const BoardZone> local = openOrFail("local");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->daylightSavingStarts(2026), days(2026, {{10, 4}}));
  EXPECT_EQ(local->daylightSavingEnds(2026), days(2026, {{4, 5}}));
}

TEST(ZoneClockTest, ReadingAZoneLeavesTheLocalTimeAlone) {
  const ScopedTz sydney("Australia/Sydney");
  const std::shared_ptr<const BoardZone> newYork =
      openOrFail("America/New_York");
  ASSERT_NE(newYork, nullptr);
  newYork->fullMoonDays(2024);
  ASSERT_NE(getenv("TZ"), nullptr);
  EXPECT_STREQ(getenv("TZ"), "Australia/Sydney");
  // 2024-01-01 00:00 UTC is 11:00 summer time in Sydney.
  const time_t instant = 1704067200;
  struct tm local;
  ASSERT_NE(localtime_r(&instant, &local), nullptr);
  EXPECT_EQ(local.tm_hour, 11);
}

TEST(ZoneClockTest, ClassicNeedsNoZoneData) {
  const char* directory = getenv("TZDIR");
  const std::optional<std::string> saved =
      directory ? std::optional<std::string>(directory) : std::nullopt;
  setenv("TZDIR", "/nonexistent", 1);
  std::shared_ptr<const BoardZone> zone;
  std::string error;
  const bool berlin = openZone("Europe/Berlin", &zone, &error);
  const bool classic = openZone("classic", &zone, &error);
  if (saved) {
    setenv("TZDIR", saved->c_str(), 1);
  } else {
    unsetenv("TZDIR");
  }
  EXPECT_FALSE(berlin);
  EXPECT_TRUE(classic);
  EXPECT_EQ(zone.get(), &classicZone());
}

TEST(ZoneClockTest, NamesOutsideTheZoneDataAreRefused) {
  const char* const kBad[] = {
      "",
      "Mars/Olympus_Mons",
      "Europe",
      "/usr/share/zoneinfo/Europe/Berlin",
      "../zoneinfo/Europe/Berlin",
      "Europe/../Europe/Berlin",
      "Europe//Berlin",
      "Europe/Berlin/",
      "EST5EDT,M3.2.0,M11.1.0",
      "zone1970.tab",
      "Classic",
  };
  for (const char* name : kBad) {
    std::shared_ptr<const BoardZone> zone;
    std::string error;
    EXPECT_FALSE(openZone(name, &zone, &error)) << name;
    EXPECT_EQ(zone, nullptr) << name;
    EXPECT_NE(error.find("classic, local or a zone"), std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace kalendo

#include "calendar/astronomy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "calendar/day_count.h"

namespace kalendo {
namespace {

// Julian Day of a Universal Time instant.
double julianDay(int year, int month, int day, int hour, int minute,
                 int second) {
  return 1721424.5 + dayNumber(year, month, day) +
         (hour * 3600 + minute * 60 + second) / 86400.0;
}

constexpr double kTwoMinutes = 2.0 / (24 * 60);

struct Instant {
  int year, month, day, hour, minute, second;
};

// Full moons, equinoxes and solstices in Universal Time from an independent
// ephemeris (PyEphem), spread over the years the calendar serves.
TEST(AstronomyTest, FullMoonsWithinTwoMinutes) {
  const Instant kFullMoons[] = {
      {2000, 1, 21, 4, 40, 27},
      {2024, 1, 25, 17, 53, 57},
      {2199, 12, 2, 13, 41, 37},
  };
  for (const Instant& m : kFullMoons) {
    const double expected =
        julianDay(m.year, m.month, m.day, m.hour, m.minute, m.second);
    const int lunation =
        static_cast<int>(std::lround((expected - 2451564.7) / 29.530589));
    EXPECT_NEAR(fullMoonInstant(lunation), expected, kTwoMinutes) << m.year;
  }
}

TEST(AstronomyTest, SeasonsWithinTwoMinutes) {
  struct SeasonCase {
    Season season;
    Instant instant;
  };
  const SeasonCase kCases[] = {
      {Season::kMarchEquinox, {2000, 3, 20, 7, 35, 17}},
      {Season::kJuneSolstice, {2000, 6, 21, 1, 47, 51}},
      {Season::kDecemberSolstice, {2000, 12, 21, 13, 37, 18}},
      {Season::kMarchEquinox, {2024, 3, 20, 3, 6, 22}},
      {Season::kSeptemberEquinox, {2150, 9, 23, 0, 27, 54}},
  };
  for (const SeasonCase& c : kCases) {
    const Instant& i = c.instant;
    EXPECT_NEAR(seasonInstant(i.year, c.season),
                julianDay(i.year, i.month, i.day, i.hour, i.minute, i.second),
                kTwoMinutes)
        << i.year << " season " << static_cast<int>(c.season);
  }
}

TEST(AstronomyTest, EasternStandardDayTurnsAtFiveUniversal) {
  const int march20 = dayNumber(2024, 3, 20);
  EXPECT_EQ(easternStandardDay(julianDay(2024, 3, 20, 4, 59, 0)), march20 - 1);
  EXPECT_EQ(easternStandardDay(julianDay(2024, 3, 20, 5, 1, 0)), march20);
  EXPECT_EQ(easternStandardDay(julianDay(2024, 3, 21, 4, 59, 0)), march20);
}

TEST(AstronomyTest, FullMoonDaysOf1993AsTheFixedTableHasThem) {
  // Thirteen full moons, two of them in August.
  const CivilDate kDays[] = {
      {1993, 1, 8},   {1993, 2, 6},  {1993, 3, 8},   {1993, 4, 6},
      {1993, 5, 5},   {1993, 6, 4},  {1993, 7, 3},   {1993, 8, 2},
      {1993, 8, 31},  {1993, 9, 30}, {1993, 10, 30}, {1993, 11, 29},
      {1993, 12, 28},
  };
  std::vector<int> expected;
  for (const CivilDate& d : kDays) expected.push_back(dayNumber(d));
  EXPECT_EQ(fullMoonDays(1993), expected);
}

// The full moons of a stretch of days, found from the lunations near it,
// are those of the years' walk: the 1993 table above, and short stretches
// of every week over three centuries, across the turns of the years.
TEST(AstronomyTest, FullMoonDaysBetweenAreTheYearsOwn) {
  EXPECT_EQ(fullMoonDaysBetween(dayNumber(1993, 1, 1), dayNumber(1993, 12, 31)),
            fullMoonDays(1993));
  for (int year = 1850; year <= 2150; ++year) {
    std::vector<int> moons = fullMoonDays(year - 1);
    for (int year2 : {year, year + 1}) {
      const std::vector<int> more = fullMoonDays(year2);
      moons.insert(moons.end(), more.begin(), more.end());
    }
    for (int first = dayNumber(year, 1, 1); first < dayNumber(year + 1, 1, 1);
         first += 7) {
      for (int length : {0, 1, 3}) {
        std::vector<int> expected;
        for (int moon : moons) {
          if (moon >= first && moon <= first + length) expected.push_back(moon);
        }
        ASSERT_EQ(fullMoonDaysBetween(first, first + length), expected)
            << isoDate(civilDate(first)) << " and " << length << " days after";
      }
    }
  }
}

// The calendar's own sine and cosine agree with the maths library's over
// the angles the periodic terms reach (millions of degrees for the Moon).
TEST(AstronomyTest, SineAndCosineAgreeWithTheMathsLibrary) {
  double worst = 0;
  for (double degrees = -2.0e6; degrees <= 2.0e6; degrees += 997.123457) {
    for (double offset : {0.0, 45.0, 90.0, 135.0, 180.0, 270.0, 359.999}) {
      const double angle = degrees + offset;
      const SineCosine value = sineCosineDegrees(angle);
      const double radians = angle * std::numbers::pi / 180.0;
      worst = std::max({worst, std::abs(value.sine - std::sin(radians)),
                        std::abs(value.cosine - std::cos(radians))});
    }
  }
  // Both sides round the angle differently; 1e-9 of a unit is far below
  // what a second of time means to any term.
  EXPECT_LT(worst, 1e-9);
  EXPECT_EQ(sineCosineDegrees(90.0).sine, 1.0);
  EXPECT_EQ(sineCosineDegrees(180.0).cosine, -1.0);
  EXPECT_EQ(sineCosineDegrees(-90.0).sine, -1.0);
}

}  // namespace
}  // namespace kalendo

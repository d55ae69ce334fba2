#include "calendar/hebrew.h"

#include <gtest/gtest.h>

#include "calendar/day_count.h"

namespace kalendo {
namespace {

// New years and lengths of Hebrew years from published calendars; between
// them every kind of year, common and leap, deficient, regular and complete.
TEST(HebrewTest, NewYearAndLengthOfEveryKindOfYear) {
  struct YearCase {
    int hebrewYear;
    CivilDate newYear;
    int length;
  };
  const YearCase kCases[] = {
      {5750, {1989, 9, 30}, 355}, {5751, {1990, 9, 20}, 354},
      {5752, {1991, 9, 9}, 385},  {5753, {1992, 9, 28}, 353},
      {5755, {1994, 9, 6}, 384},  {5757, {1996, 9, 14}, 383},
      {5784, {2023, 9, 16}, 383}, {5785, {2024, 10, 3}, 355},
  };
  for (const YearCase& c : kCases) {
    EXPECT_EQ(civilDate(hebrewNewYear(c.hebrewYear)), c.newYear)
        << c.hebrewYear;
    EXPECT_EQ(hebrewYearLength(c.hebrewYear), c.length) << c.hebrewYear;
  }
}

// The two-day postponement: without it 5788 would be a common year of 356
// days. Published calendars give Thursday 21 September 2028 for Rosh
// Hashanah 5789, never a day of the week before.
TEST(HebrewTest, RoshHashanah5789IsPostponedTwoDays) {
  EXPECT_EQ(civilDate(hebrewNewYear(5789)), (CivilDate{2028, 9, 21}));
  EXPECT_EQ(civilDate(roshHashanah(2028)), (CivilDate{2028, 9, 21}));
  EXPECT_EQ(weekday(roshHashanah(2028)), 4);  // Thursday
}

TEST(HebrewTest, FestivalsOfTheGregorianYear) {
  struct FestivalCase {
    int (*festival)(int);
    CivilDate date;
  };
  const FestivalCase kCases[] = {
      {passover, {1994, 3, 27}},  {passover, {2024, 4, 23}},
      {passover, {2029, 3, 31}},  {roshHashanah, {1993, 9, 16}},
      {yomKippur, {1995, 10, 4}}, {yomKippur, {2023, 9, 25}},
      {hanukkah, {1994, 11, 28}}, {hanukkah, {2016, 12, 25}},
      {hanukkah, {2023, 12, 8}},
  };
  for (const FestivalCase& c : kCases) {
    EXPECT_EQ(civilDate(c.festival(c.date.year)), c.date)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

}  // namespace
}  // namespace kalendo

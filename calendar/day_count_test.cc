#include "calendar/day_count.h"

#include <gtest/gtest.h>

namespace kalendo {
namespace {

TEST(DayCountTest, RoundTripsAndCountsEveryDay) {
  // Consecutive dates have consecutive numbers, across month ends, leap days
  // and century years, and on through the years before 1.
  EXPECT_EQ(dayNumber(1, 1, 1), 1);
  EXPECT_EQ(dayNumber(0, 12, 31), 0);
  int number = dayNumber(-800, 1, 1);
  for (int year = -800; year <= 2400; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= daysInMonth(year, month); ++day) {
        ASSERT_EQ(dayNumber(year, month, day), number);
        ASSERT_EQ(civilDate(number), (CivilDate{year, month, day}));
        ++number;
      }
    }
  }
}

TEST(DayCountTest, DaysBeforeTheFirst) {
  // Year 0 is a leap year of 366 days; the Hebrew calendar's first day,
  // 7 September 3761 BCE (year -3760), is day -1373427.
  EXPECT_EQ(dayNumber(0, 1, 1), -365);
  EXPECT_EQ(civilDate(-365), (CivilDate{0, 1, 1}));
  EXPECT_EQ(civilDate(-1373427), (CivilDate{-3760, 9, 7}));
}

TEST(DayCountTest, FloorDivRoundsDown) {
  const struct {
    std::int64_t a, b, quotient;
  } kCases[] = {{7, 2, 3},   {-7, 2, -4}, {7, -2, -4},     {-7, -2, 3},
                {-8, 2, -4}, {0, 5, 0},   {-1, 146097, -1}};
  for (const auto& c : kCases) {
    EXPECT_EQ(floorDiv(c.a, c.b), c.quotient) << c.a << " / " << c.b;
  }
}

TEST(DayCountTest, IsoDate) {
  EXPECT_EQ(isoDate(1993, 1, 2), "1993-01-02");
  EXPECT_EQ(isoDate(CivilDate{812, 12, 31}), "0812-12-31");
}

TEST(DayCountTest, LeapYears) {
  EXPECT_EQ(daysInMonth(1996, 2), 29);
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(2100, 2), 28);
}

TEST(DayCountTest, WeekdaysAndNthWeekdays) {
  EXPECT_EQ(weekday(dayNumber(2000, 1, 1)), 6);   // a Saturday
  EXPECT_EQ(weekday(dayNumber(1993, 4, 11)), 0);  // a Sunday
  // Thanksgiving 1996 on the 28th; the last Monday of May 1993 the 31st;
  // the first Monday of September 2025 the 1st.
  EXPECT_EQ(nthWeekday(1996, 11, 4, 4), dayNumber(1996, 11, 28));
  EXPECT_EQ(nthWeekday(1993, 5, 1, 0), dayNumber(1993, 5, 31));
  EXPECT_EQ(nthWeekday(2025, 9, 1, 1), dayNumber(2025, 9, 1));
  EXPECT_EQ(nthWeekday(2024, 2, 4, 0), dayNumber(2024, 2, 29));
}

}  // namespace
}  // namespace kalendo

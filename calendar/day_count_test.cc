#include "calendar/day_count.h"

#include <gtest/gtest.h>

namespace kalendo {
namespace {

TEST(DayCountTest, RoundTripsAndCountsEveryDay) {
  // Consecutive dates have consecutive numbers, across month ends, leap days
  // and century years.
  int number = dayNumber(1, 1, 1);
  EXPECT_EQ(number, 1);
  for (int year = 1; year <= 2400; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= daysInMonth(year, month); ++day) {
        ASSERT_EQ(dayNumber(year, month, day), number);
        ASSERT_EQ(civilDate(number), (CivilDate{year, month, day}));
        ++number;
      }
    }
  }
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

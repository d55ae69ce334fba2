#include "calendar/screen_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kalendo {
namespace {

struct ScreenCase {
  int year, month, day;
  const char* expected;  // nullptr: no code
};

TEST(ScreenTableTest, FindsTheFirstMatchingRowOfTheMonth) {
  const ScreenCase kCases[] = {
      {1993, 1, 1, "NEWY"},
      {2031, 1, 1, "NEWY"},
      {1995, 1, 13, "FR13"},
      // Two rows on one date: the earlier group wins.
      {1993, 4, 4, "DLSS"},   // not PALM
      {1993, 4, 6, "FULL"},   // not PASS
      {1994, 3, 27, "PALM"},  // not PASS
      {1994, 4, 1, "FOOL"},   // not GOOD
      // Two full moons in one month.
      {1993, 8, 2, "FULL"},
      {1993, 8, 31, "FULL"},
      {1996, 6, 1, "FULL"},
      {1996, 6, 30, "FULL"},
      {1996, 2, 29, nullptr},
      {1993, 1, 2, nullptr},
      // A year the table does not list matches only the every-year rows.
      {1997, 7, 4, "INDE"},
      {1997, 6, 13, nullptr},
      {2000, 1, 8, nullptr},
      {1992, 11, 3, "ELEC"},
      {1996, 9, 13, "FR13"},
      {1995, 12, 25, "XMAS"},
      {1993, 12, 9, "HANU"},
      {1993, 12, 18, nullptr},
      // Last row of the last month.
      {1994, 12, 31, "NYEV"},
  };
  for (const ScreenCase& c : kCases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    std::optional<ScreenCode> code = findScreenCode(
        fixedScreenTable(), makeCalendarDate(c.year, c.month, c.day));
    if (c.expected == nullptr) {
      EXPECT_FALSE(code.has_value()) << *code;
    } else {
      ASSERT_TRUE(code.has_value());
      EXPECT_EQ(*code, c.expected);
    }
  }
}

TEST(ScreenTableTest, ComparesTheTwoDigitYear) {
  // The fixed table knows only two-digit years: 2093 reads the 1993 rows.
  EXPECT_EQ(findScreenCode(fixedScreenTable(), makeCalendarDate(2093, 4, 11)),
            std::optional<ScreenCode>("EAST"));
}

TEST(ScreenTableTest, LooksOnlyAtTheDatesMonth) {
  const ScreenEntry kRows[] = {{2, 5, kEveryYear, "LINC"},
                               {3, 5, kEveryYear, "STPA"}};
  EXPECT_EQ(findScreenCode(kRows, makeCalendarDate(2001, 3, 5)),
            std::optional<ScreenCode>("STPA"));
  EXPECT_FALSE(findScreenCode(kRows, makeCalendarDate(2001, 4, 5)));
}

}  // namespace
}  // namespace kalendo

#include "calendar/countdown_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calendar/screen_table.h"

namespace kalendo {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

struct CountdownCase {
  int year, month, day;
  int days;
  HolidayTitle title;
};

TEST(CountdownScheduleTest, FirstApplyingRuleGivesTheCount) {
  const CountdownCase kCases[] = {
      {1993, 1, 2, 43, kValentinesDay},    {1994, 2, 13, 1, kValentinesDay},
      {1996, 2, 15, 31, kStPatricksDay},   {1995, 2, 16, 29, kStPatricksDay},
      {1996, 2, 29, 17, kStPatricksDay},   {1995, 4, 30, 14, kMothersDay},
      {1996, 4, 30, 12, kMothersDay},      {1994, 5, 31, 19, kFathersDay},
      {1993, 7, 5, 63, kLaborDay},         {1996, 8, 1, 32, kLaborDay},
      {1994, 9, 4, 1, kLaborDay},          {1996, 9, 3, 58, kHalloween},
      {1996, 11, 27, 1, kThanksgivingDay}, {1995, 11, 30, 25, kChristmasDay},
      {1993, 12, 26, 6, kNewYearsDay},     {1992, 10, 30, 1, kHalloween},
  };
  for (const CountdownCase& c : kCases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    std::optional<Countdown> countdown = findCountdown(
        fixedCountdownSchedule(), makeCalendarDate(c.year, c.month, c.day));
    ASSERT_TRUE(countdown.has_value());
    EXPECT_EQ(countdown->days, c.days);
    EXPECT_EQ(countdown->title, c.title);
  }
}

TEST(CountdownScheduleTest, NoRuleForMovableMonthsOfOtherYears) {
  const CalendarDate kDates[] = {
      makeCalendarDate(1997, 3, 1), makeCalendarDate(1997, 4, 20),
      makeCalendarDate(2026, 5, 2), makeCalendarDate(1997, 7, 5),
      makeCalendarDate(2000, 8, 31)};
  for (const CalendarDate& date : kDates) {
    EXPECT_FALSE(findCountdown(fixedCountdownSchedule(), date))
        << date.fullYear << "-" << date.month << "-" << date.day;
  }
}

// The date of a title's target in a given year: the fixed ones by the
// calendar, the movable ones from the screen table's rows for that year
// (none before October 1992).
std::optional<sys_days> targetDate(HolidayTitle title, int fullYear) {
  struct Fixed {
    HolidayTitle title;
    unsigned month, day;
  };
  const Fixed kFixed[] = {{kValentinesDay, 2, 14},
                          {kStPatricksDay, 3, 17},
                          {kIndependenceDay, 7, 4},
                          {kHalloween, 10, 31},
                          {kChristmasDay, 12, 25}};
  for (const Fixed& f : kFixed) {
    if (f.title == title)
      return year_month_day{year{fullYear}, month{f.month}, day{f.day}};
  }
  if (title == kNewYearsDay)
    return year_month_day{year{fullYear + 1}, month{1}, day{1}};
  struct Movable {
    HolidayTitle title;
    ScreenCode code;
  };
  const Movable kMovable[] = {
      {kEasterSunday, "EAST"}, {kMothersDay, "MOTH"},
      {kMemorialDay, "MEMO"},  {kFathersDay, "FATH"},
      {kLaborDay, "LABO"},     {kThanksgivingDay, "THAN"}};
  for (const Movable& m : kMovable) {
    if (m.title != title) continue;
    for (const ScreenEntry& row : fixedScreenTable()) {
      if (row.code == m.code && row.year == fullYear % 100) {
        return year_month_day{year{fullYear}, month{unsigned(row.month)},
                              day{unsigned(row.day)}};
      }
    }
  }
  return std::nullopt;
}

// Every covered date without an occasion screen counts exactly the days to
// its holiday, and the holiday is the next one to come.
TEST(CountdownScheduleTest, CountsTheTrueDaysOnEveryCoveredDate) {
  const sys_days first = year_month_day{year{1992}, month{10}, day{1}};
  const sys_days last = year_month_day{year{1996}, month{12}, day{31}};
  int countedDates = 0;
  for (sys_days today = first; today <= last; today += std::chrono::days{1}) {
    const year_month_day ymd{today};
    const CalendarDate date = makeCalendarDate(
        int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
    SCOPED_TRACE(std::to_string(date.fullYear) + "-" +
                 std::to_string(date.month) + "-" + std::to_string(date.day));
    if (findScreenCode(fixedScreenTable(), date)) continue;
    std::optional<Countdown> countdown =
        findCountdown(fixedCountdownSchedule(), date);
    ASSERT_TRUE(countdown.has_value());
    const std::optional<sys_days> target =
        targetDate(countdown->title, date.fullYear);
    ASSERT_TRUE(target.has_value()) << countdown->title;
    EXPECT_EQ(countdown->days, (*target - today).count());
    EXPECT_GE(countdown->days, 1);
    // No other holiday falls between today and the target.
    for (const CountdownTarget& candidate : kCountdownTargets) {
      const HolidayTitle other = candidate.title;
      if (other == countdown->title) continue;
      // St. Patrick's Day is counted to only from February.
      if (other == kStPatricksDay && date.month != 2) continue;
      const std::optional<sys_days> between = targetDate(other, date.fullYear);
      EXPECT_FALSE(between && *between > today && *between < *target) << other;
    }
    ++countedDates;
  }
  EXPECT_GT(countedDates, 1000);
}

}  // namespace
}  // namespace kalendo

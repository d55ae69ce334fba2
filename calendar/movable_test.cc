#include "calendar/movable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/countdown_schedule.h"
#include "calendar/day_count.h"

namespace kalendo {
namespace {

// Where the fixed tables and the list "us" part, for 1 October 1992 to
// 31 December 1996: what each shows on the date ("" for a countdown).
struct KnownDifference {
  int year, month, day;
  const char* table;
  const char* list;
};
constexpr KnownDifference kKnownDifferences[] = {
    // October 1992 before the table's first row for that year.
    {1992, 10, 7, "24 to     Halloween    ", "YOMK"},
    {1992, 10, 11, "20 to     Halloween    ", "FULL"},
    {1992, 10, 12, "19 to     Halloween    ", "COLU"},
    // The December 1992 solstice is missing from the table.
    {1992, 12, 21, "4 to   Christmas Day  ", "WINT"},
    // The table keeps the full moon before Passover on 6 April 1993.
    {1993, 4, 6, "FULL", "PASS"},
    // Election Day 1994 is the Tuesday after the first Monday.
    {1994, 11, 1, "ELEC", "23 to Thanksgiving  Day"},
    {1994, 11, 8, "16 to Thanksgiving  Day", "ELEC"},
    // Hanukkah is missing for 1994 to 1996.
    {1994, 11, 28, "27 to   Christmas Day  ", "HANU"},
    {1995, 12, 18, "7 to   Christmas Day  ", "HANU"},
    {1996, 12, 6, "19 to   Christmas Day  ", "HANU"},
    // Ash Wednesday 1996 is 46 days before Easter (7 April): 21 February.
    {1996, 2, 20, "ASHW", "26 to St. Patrick's Day"},
    {1996, 2, 21, "25 to St. Patrick's Day", "ASHW"},
};

// The outcome as the comparison shows it: the code, or the countdown's days
// and title.
std::string described(const std::optional<CalendarOutcome>& outcome) {
  if (!outcome) return "none";
  if (const ScreenCode* code = std::get_if<ScreenCode>(&*outcome)) {
    return std::string(*code);
  }
  const Countdown& countdown = std::get<Countdown>(*outcome);
  return std::to_string(countdown.days) + " to " + std::string(countdown.title);
}

TEST(MovableTest, UsListMatchesTheFixedTablesExceptTheirKnownCells) {
  const OccasionCalendar& classic = classicCalendar();
  std::vector<OccasionList> lists(classic.lists().begin(),
                                  classic.lists().end());
  const OccasionCalendar computed(std::move(lists), sharedClassicZone(), false);
  for (int year = 1992; year <= 1996; ++year) {
    const std::vector<std::optional<CalendarOutcome>> table =
        classic.yearOutcomes(year);
    const std::vector<std::optional<CalendarOutcome>> list =
        computed.yearOutcomes(year);
    ASSERT_EQ(table.size(), list.size());
    int day = dayNumber(year, 1, 1);
    for (std::size_t i = 0; i < table.size(); ++i, ++day) {
      const CivilDate date = civilDate(day);
      if (!isFixedTableDate(makeCalendarDate(date.year, date.month, date.day)))
        continue;
      const auto known = std::find_if(
          std::begin(kKnownDifferences), std::end(kKnownDifferences),
          [&](const KnownDifference& d) {
            return d.year == date.year && d.month == date.month &&
                   d.day == date.day;
          });
      if (known == std::end(kKnownDifferences)) {
        EXPECT_EQ(described(table[i]), described(list[i])) << isoDate(date);
      } else {
        EXPECT_EQ(described(table[i]), known->table) << isoDate(date);
        EXPECT_EQ(described(list[i]), known->list) << isoDate(date);
      }
    }
  }
}

// Easter Sunday as published for the Western churches.
TEST(MovableTest, EasterSunday) {
  const CivilDate kEasters[] = {
      {1993, 4, 11}, {2000, 4, 23}, {2008, 3, 23},
      {2029, 4, 1},  {2038, 4, 25},  // the latest possible date
      {2285, 3, 22},                 // the earliest possible date
      {2093, 4, 12}, {2100, 3, 28},
  };
  for (const CivilDate& easter : kEasters) {
    EXPECT_EQ(civilDate(easterSunday(easter.year)), easter) << easter.year;
  }
}

// For every date from 1992 to 2199 a countdown of N days to a holiday lands on
// that holiday's own screen, the first of the twelve after the date (St.
// Patrick's Day only from February).
TEST(MovableTest, EveryCountdownLandsOnItsHoliday) {
  // The target of each title, written out here rather than taken from the
  // calendar, so that a wrong pairing there shows.
  const std::pair<HolidayTitle, std::string> kTargets[] = {
      {kValentinesDay, "VALE"},   {kStPatricksDay, "STPA"},
      {kEasterSunday, "EAST"},    {kMothersDay, "MOTH"},
      {kMemorialDay, "MEMO"},     {kFathersDay, "FATH"},
      {kIndependenceDay, "INDE"}, {kLaborDay, "LABO"},
      {kHalloween, "HALL"},       {kThanksgivingDay, "THAN"},
      {kChristmasDay, "XMAS"},    {kNewYearsDay, "NEWY"}};
  auto isTargetCode = [&](const std::string& code) {
    return std::any_of(
        std::begin(kTargets), std::end(kTargets),
        [&](const auto& target) { return target.second == code; });
  };
  const int first = dayNumber(1992, 1, 1);
  const int last = dayNumber(2200, 1, 1);  // one day past, for 31 December
  std::vector<CalendarOutcome> outcomes;
  for (int year = 1992; year <= 2200; ++year) {
    const std::vector<CalendarOutcome> ofYear = yearOutcomes(year);
    outcomes.insert(outcomes.end(), ofYear.begin(), ofYear.end());
  }
  auto codeOn = [&](int day) -> std::string {
    const CalendarOutcome& outcome = outcomes[day - first];
    if (!std::holds_alternative<ScreenCode>(outcome)) return "";
    return std::string(std::get<ScreenCode>(outcome));
  };
  for (int day = first; day < last; ++day) {
    const CivilDate date = civilDate(day);
    const CalendarOutcome& outcome = outcomes[day - first];
    if (!std::holds_alternative<Countdown>(outcome)) continue;
    const Countdown countdown = std::get<Countdown>(outcome);
    const auto title = std::find_if(
        std::begin(kTargets), std::end(kTargets),
        [&](const auto& target) { return target.first == countdown.title; });
    ASSERT_NE(title, std::end(kTargets));
    const std::string& target = title->second;
    int next = day + 1;
    while (true) {
      const std::string code = codeOn(next);
      const bool counts = code == "STPA" ? date.month == 2 : isTargetCode(code);
      if (counts) break;
      ++next;
    }
    ASSERT_EQ(countdown.days, next - day)
        << date.year << "-" << date.month << "-" << date.day;
    ASSERT_EQ(codeOn(next), target)
        << date.year << "-" << date.month << "-" << date.day;
  }
}

}  // namespace
}  // namespace kalendo

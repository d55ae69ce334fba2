#include "calendar/movable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"

namespace kalendo {
namespace {

using Cell = std::tuple<int, int, std::string>;  // month, day, code

// The rows that apply in `year`, as (month, day, code), in table order; for
// 1992 only October to December, the months the fixed table covers.
std::vector<Cell> cellsOf(std::span<const ScreenEntry> rows, int year) {
  std::vector<Cell> cells;
  for (const ScreenEntry& row : rows) {
    if (row.year != kEveryYear && row.year != year % 100) continue;
    if (year == 1992 && row.month < 10) continue;
    cells.emplace_back(row.month, row.day, std::string(row.code));
  }
  return cells;
}

// Where the fixed table and the true calendar part, with the side that has
// the row.
struct KnownCell {
  int year, month, day;
  const char* code;
  bool inTable;  // false: only the computed calendar has it
};
constexpr KnownCell kKnownCells[] = {
    // The table keeps the full moon before Passover on 6 April 1993.
    {1993, 4, 6, "FULL", true},
    // The December 1992 solstice is missing from the table.
    {1992, 12, 21, "WINT", false},
    // Ash Wednesday 1996 is 46 days before Easter (7 April): 21 February.
    {1996, 2, 20, "ASHW", true},
    {1996, 2, 21, "ASHW", false},
    // Hanukkah is missing for 1994 to 1996.
    {1994, 11, 28, "HANU", false},
    {1995, 12, 18, "HANU", false},
    {1996, 12, 6, "HANU", false},
    // Election Day 1994 is the Tuesday after the first Monday.
    {1994, 11, 1, "ELEC", true},
    {1994, 11, 8, "ELEC", false},
    // October 1992 before the table's first row for that year.
    {1992, 10, 7, "YOMK", false},
    {1992, 10, 11, "FULL", false},
    {1992, 10, 12, "COLU", false},
};

TEST(MovableTest, MatchesTheFixedTableExceptItsKnownCells) {
  for (int year = 1992; year <= 1996; ++year) {
    SCOPED_TRACE(year);
    std::vector<Cell> table = cellsOf(fixedScreenTable(), year);
    std::vector<Cell> computed = cellsOf(computeYear(year).rows, year);
    for (const KnownCell& known : kKnownCells) {
      if (known.year != year) continue;
      std::vector<Cell>& side = known.inTable ? table : computed;
      const auto cell = std::find(side.begin(), side.end(),
                                  Cell{known.month, known.day, known.code});
      ASSERT_NE(cell, side.end())
          << "known cell " << known.code << " " << known.month << "-"
          << known.day << " not found";
      side.erase(cell);
    }
    // In order as well as in content: the order decides shared dates.
    EXPECT_EQ(computed, table);
  }
}

TEST(MovableTest, GeneratedRulesReproduceTheFixedSchedule) {
  std::vector<CountdownRule> reproduced;
  for (int year = 1992; year <= 1996; ++year) {
    SCOPED_TRACE(year);
    std::vector<CountdownRule> fixed;
    for (const CountdownRule& rule : fixedCountdownSchedule()) {
      if (rule.year != kEveryYear && rule.year != year % 100) continue;
      if (year == 1992 && rule.month < 10) continue;
      fixed.push_back(rule);
    }
    std::vector<CountdownRule> generated = computeYear(year).rules;
    if (year == 1992)
      std::erase_if(generated,
                    [](const CountdownRule& r) { return r.month < 10; });
    EXPECT_EQ(generated, fixed);
    reproduced.insert(reproduced.end(), generated.begin(), generated.end());
  }
  // Together the years give back every one of the schedule's 55 rules.
  for (const CountdownRule& rule : fixedCountdownSchedule()) {
    EXPECT_NE(std::find(reproduced.begin(), reproduced.end(), rule),
              reproduced.end())
        << "rule for month " << rule.month << " year " << rule.year
        << " target day " << rule.targetDay << " not generated";
  }
}

TEST(MovableTest, LeapFebruaryCountsToStPatricksDayRight) {
  const CountdownRule kLeapRule{2, 0, DayTest::kAnyDay, 0, kStPatricksDay, 46};
  const std::vector<CountdownRule> leap = computeYear(2000).rules;
  EXPECT_NE(std::find(leap.begin(), leap.end(), kLeapRule), leap.end());
  // 15 February 2000 is 31 days before 17 March; 29 February is 17.
  EXPECT_EQ(findCountdown(leap, makeCalendarDate(2000, 2, 15)),
            (Countdown{31, kStPatricksDay}));
  EXPECT_EQ(findCountdown(leap, makeCalendarDate(2000, 2, 29)),
            (Countdown{17, kStPatricksDay}));
  // 2100 is no leap year: the every-year rule alone is right.
  EXPECT_EQ(
      findCountdown(computeYear(2100).rules, makeCalendarDate(2100, 2, 15)),
      (Countdown{30, kStPatricksDay}));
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

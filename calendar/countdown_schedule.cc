#include "calendar/countdown_schedule.h"

#include <iterator>

namespace kalendo {
namespace {

// Month by month, each month's rules in the order they are tried; the number
// after each rule is its place in the whole schedule. Rules bound to a year
// cover 1992 to 1996.
constexpr CountdownRule kSchedule[] = {
    // January
    {1, kEveryYear, DayTest::kAnyDay, 0, kValentinesDay, 45},  // 1
    // February
    {2, kEveryYear, DayTest::kBelow, 14, kValentinesDay, 14},  // 2
    {2, 96, DayTest::kAnyDay, 0, kStPatricksDay, 46},          // 3
    {2, kEveryYear, DayTest::kAnyDay, 0, kStPatricksDay, 45},  // 4
    // March
    {3, 93, DayTest::kAnyDay, 0, kEasterSunday, 42},  // 5
    {3, 94, DayTest::kAnyDay, 0, kEasterSunday, 34},  // 6
    {3, 95, DayTest::kAnyDay, 0, kEasterSunday, 47},  // 7
    {3, 96, DayTest::kAnyDay, 0, kEasterSunday, 38},  // 8
    // April
    {4, 93, DayTest::kBelow, 11, kEasterSunday, 11},  // 9
    {4, 94, DayTest::kBelow, 3, kEasterSunday, 3},    // 10
    {4, 95, DayTest::kBelow, 16, kEasterSunday, 16},  // 11
    {4, 96, DayTest::kBelow, 7, kEasterSunday, 7},    // 12
    {4, 93, DayTest::kAnyDay, 0, kMothersDay, 39},    // 13
    {4, 94, DayTest::kAnyDay, 0, kMothersDay, 38},    // 14
    {4, 95, DayTest::kAnyDay, 0, kMothersDay, 44},    // 15
    {4, 96, DayTest::kAnyDay, 0, kMothersDay, 42},    // 16
    // May
    {5, 93, DayTest::kBelow, 9, kMothersDay, 9},     // 17
    {5, 94, DayTest::kBelow, 8, kMothersDay, 8},     // 18
    {5, 95, DayTest::kBelow, 14, kMothersDay, 14},   // 19
    {5, 96, DayTest::kBelow, 12, kMothersDay, 12},   // 20
    {5, 93, DayTest::kAnyDay, 0, kMemorialDay, 31},  // 21
    {5, 94, DayTest::kBelow, 30, kMemorialDay, 30},  // 22
    {5, 95, DayTest::kBelow, 29, kMemorialDay, 29},  // 23
    {5, 96, DayTest::kBelow, 27, kMemorialDay, 27},  // 24
    {5, 94, DayTest::kAbove, 30, kFathersDay, 50},   // 25
    {5, 95, DayTest::kAbove, 29, kFathersDay, 49},   // 26
    {5, 96, DayTest::kAbove, 27, kFathersDay, 47},   // 27
    // June
    {6, 93, DayTest::kBelow, 20, kFathersDay, 20},               // 28
    {6, 94, DayTest::kBelow, 19, kFathersDay, 19},               // 29
    {6, 95, DayTest::kBelow, 18, kFathersDay, 18},               // 30
    {6, 96, DayTest::kBelow, 16, kFathersDay, 16},               // 31
    {6, kEveryYear, DayTest::kAnyDay, 0, kIndependenceDay, 34},  // 32
    // July
    {7, kEveryYear, DayTest::kBelow, 4, kIndependenceDay, 4},  // 33
    {7, 93, DayTest::kAnyDay, 0, kLaborDay, 68},               // 34
    {7, 94, DayTest::kAnyDay, 0, kLaborDay, 67},               // 35
    {7, 95, DayTest::kAnyDay, 0, kLaborDay, 66},               // 36
    {7, 96, DayTest::kAnyDay, 0, kLaborDay, 64},               // 37
    // August
    {8, 93, DayTest::kAnyDay, 0, kLaborDay, 37},  // 38
    {8, 94, DayTest::kAnyDay, 0, kLaborDay, 36},  // 39
    {8, 95, DayTest::kAnyDay, 0, kLaborDay, 35},  // 40
    {8, 96, DayTest::kAnyDay, 0, kLaborDay, 33},  // 41
    // September
    {9, 93, DayTest::kBelow, 6, kLaborDay, 6},             // 42
    {9, 94, DayTest::kBelow, 5, kLaborDay, 5},             // 43
    {9, 95, DayTest::kBelow, 4, kLaborDay, 4},             // 44
    {9, 96, DayTest::kBelow, 2, kLaborDay, 2},             // 45
    {9, kEveryYear, DayTest::kAnyDay, 0, kHalloween, 61},  // 46
    // October
    {10, kEveryYear, DayTest::kAnyDay, 0, kHalloween, 31},  // 47
    // November
    {11, 92, DayTest::kBelow, 26, kThanksgivingDay, 26},       // 48
    {11, 93, DayTest::kBelow, 25, kThanksgivingDay, 25},       // 49
    {11, 94, DayTest::kBelow, 24, kThanksgivingDay, 24},       // 50
    {11, 95, DayTest::kBelow, 23, kThanksgivingDay, 23},       // 51
    {11, 96, DayTest::kBelow, 28, kThanksgivingDay, 28},       // 52
    {11, kEveryYear, DayTest::kAnyDay, 0, kChristmasDay, 55},  // 53
    // December
    {12, kEveryYear, DayTest::kBelow, 25, kChristmasDay, 25},  // 54
    {12, kEveryYear, DayTest::kAbove, 25, kNewYearsDay, 32},   // 55
};

constexpr bool isTitle(HolidayTitle title) {
  for (const CountdownTarget& target : kCountdownTargets) {
    if (target.title == title) return true;
  }
  return false;
}

// A typo in the schedule breaks the build: months in order, known titles,
// bounds only where a test uses them, years in the covered range.
constexpr bool scheduleIsWellFormed() {
  int previousMonth = 1;
  for (const CountdownRule& rule : kSchedule) {
    if (rule.month < previousMonth || rule.month > 12) return false;
    if (rule.year != kEveryYear && (rule.year < 92 || rule.year > 96))
      return false;
    if ((rule.test == DayTest::kAnyDay) != (rule.bound == 0)) return false;
    if (!isTitle(rule.title) || rule.targetDay < 1) return false;
    previousMonth = rule.month;
  }
  return true;
}
static_assert(scheduleIsWellFormed());
static_assert(std::size(kSchedule) == 55);

constexpr bool titlesAreWellFormed() {
  for (const CountdownTarget& target : kCountdownTargets) {
    if (target.title.size() != kHolidayTitleWidth) return false;
  }
  return true;
}
static_assert(titlesAreWellFormed());

bool applies(const CountdownRule& rule, const CalendarDate& date) {
  if (rule.month != date.month) return false;
  if (rule.year != kEveryYear && rule.year != date.twoDigitYear) return false;
  switch (rule.test) {
    case DayTest::kAnyDay:
      return true;
    case DayTest::kBelow:
      return date.day < rule.bound;
    case DayTest::kAbove:
      return date.day > rule.bound;
  }
  return false;
}

}  // namespace

std::span<const CountdownRule> fixedCountdownSchedule() { return kSchedule; }

std::optional<Countdown> findCountdown(std::span<const CountdownRule> rules,
                                       const CalendarDate& date) {
  for (const CountdownRule& rule : rules) {
    if (applies(rule, date))
      return Countdown{rule.targetDay - date.day, rule.title};
  }
  return std::nullopt;
}

}  // namespace kalendo

#include "calendar/movable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "calendar/astronomy.h"
#include "calendar/day_count.h"
#include "calendar/hebrew.h"

namespace kalendo {
namespace {

constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kThursday = 4;
constexpr int kFriday = 5;
constexpr int kSaturday = 6;
constexpr int kLast = 0;  // nthWeekday's "last"

// Within each month the groups of codes stand in this order; where two rows
// name one date the earlier wins. A code falls only in the months that list
// it (far outside the years the calendar is meant for, a date that drifts
// into another month is not shown).
constexpr int kMaxGroups = 10;
using MonthGroups = std::array<std::string_view, kMaxGroups>;
constexpr std::array<MonthGroups, 12> kGroupOrder = {{
    {"NEWY", "FR13", "FULL", "KING"},
    {"LINC", "VALE", "FR13", "FULL", "PRES", "WASH", "ASHW"},
    {"FR13", "ASHW", "DLSS", "STPA", "SPRI", "FULL", "PALM", "PASS", "GOOD",
     "EAST"},
    {"FOOL", "FR13", "FULL", "DLSS", "PALM", "GOOD", "PASS", "EAST"},
    {"FR13", "FULL", "MOTH", "ARME", "MEMO"},
    {"FR13", "FLAG", "SUMM", "FULL", "FATH"},
    {"FR13", "FULL", "INDE"},
    {"FR13", "FULL"},
    {"FR13", "FULL", "LABO", "AUTU", "ROSH", "YOMK"},
    {"FR13", "FULL", "ROSH", "YOMK", "COLU", "DLSF", "HALL"},
    {"FR13", "FULL", "DLSF", "ELEC", "VETS", "THAN", "HANU"},
    {"FR13", "WINT", "FULL", "HANU", "XMEV", "XMAS", "NYEV"},
}};

constexpr int kStPatricksTarget = 1;
static_assert(kCountdownTargets[kStPatricksTarget].code == "STPA");

bool isTarget(ScreenCode code) {
  return std::any_of(
      kCountdownTargets.begin(), kCountdownTargets.end(),
      [code](const CountdownTarget& target) { return target.code == code; });
}

// Targets whose date is the same in every year have every-year rules in the
// fixed schedule; the others are computed for the year.
bool hasFixedDate(HolidayTitle title) {
  return title == kValentinesDay || title == kStPatricksDay ||
         title == kIndependenceDay || title == kHalloween ||
         title == kChristmasDay || title == kNewYearsDay;
}

struct DatedOccasion {
  int dayNumber;
  ScreenCode code;
  bool everyYear;
};

// Every occasion of the year, before the rules on shared dates are applied.
std::vector<DatedOccasion> occasionsOf(int year) {
  std::vector<DatedOccasion> all;
  auto add = [&all](int dayNumber, ScreenCode code) {
    all.push_back({dayNumber, code, false});
  };
  // The fixed dates, as the fixed table has them. Its 20 March row for the
  // March equinox holds only in the years it covers; here SPRI is computed.
  for (const ScreenEntry& row : fixedScreenTable()) {
    if (row.year == kEveryYear && row.code != "SPRI") {
      all.push_back({dayNumber(year, row.month, row.day), row.code, true});
    }
  }
  for (int month = 1; month <= 12; ++month) {
    const int thirteenth = dayNumber(year, month, 13);
    if (weekday(thirteenth) == kFriday) add(thirteenth, "FR13");
  }
  for (int day : fullMoonDays(year)) add(day, "FULL");

  add(nthWeekday(year, 1, kMonday, 3), "KING");
  add(nthWeekday(year, 2, kMonday, 3), "PRES");
  add(nthWeekday(year, 5, kSunday, 2), "MOTH");
  add(nthWeekday(year, 5, kSaturday, 3), "ARME");
  add(nthWeekday(year, 5, kMonday, kLast), "MEMO");
  add(nthWeekday(year, 6, kSunday, 3), "FATH");
  add(nthWeekday(year, 9, kMonday, 1), "LABO");
  add(nthWeekday(year, 10, kMonday, 2), "COLU");
  add(nthWeekday(year, 11, kThursday, 4), "THAN");
  add(nthWeekday(year, 11, kMonday, 1) + 1, "ELEC");

  const int easter = easterSunday(year);
  add(easter, "EAST");
  add(easter - 7, "PALM");
  add(easter - 2, "GOOD");
  add(easter - 46, "ASHW");

  // United States daylight saving time; the rule of 1987 stands for the
  // years before it as well.
  if (year >= 2007) {
    add(nthWeekday(year, 3, kSunday, 2), "DLSS");
    add(nthWeekday(year, 11, kSunday, 1), "DLSF");
  } else {
    add(nthWeekday(year, 4, kSunday, 1), "DLSS");
    add(nthWeekday(year, 10, kSunday, kLast), "DLSF");
  }

  add(passover(year), "PASS");
  add(roshHashanah(year), "ROSH");
  add(yomKippur(year), "YOMK");
  add(hanukkah(year), "HANU");

  add(easternStandardDay(seasonInstant(year, Season::kMarchEquinox)), "SPRI");
  add(easternStandardDay(seasonInstant(year, Season::kJuneSolstice)), "SUMM");
  add(easternStandardDay(seasonInstant(year, Season::kSeptemberEquinox)),
      "AUTU");
  add(easternStandardDay(seasonInstant(year, Season::kDecemberSolstice)),
      "WINT");

  // Full moons come in order already; within one group the rows run by day.
  std::stable_sort(all.begin(), all.end(),
                   [](const DatedOccasion& a, const DatedOccasion& b) {
                     return a.dayNumber < b.dayNumber;
                   });
  return all;
}

std::vector<ScreenEntry> rowsOf(int year,
                                const std::vector<DatedOccasion>& all) {
  struct Candidate {
    int day;
    ScreenCode code;
    bool everyYear;
    int group;
  };
  const int twoDigits = ((year % 100) + 100) % 100;
  std::vector<ScreenEntry> rows;
  for (int month = 1; month <= 12; ++month) {
    const int first = dayNumber(year, month, 1);
    const int last = first + daysInMonth(year, month) - 1;
    std::vector<Candidate> candidates;
    const MonthGroups& groups = kGroupOrder[month - 1];
    for (int group = 0; group < kMaxGroups && !groups[group].empty(); ++group) {
      for (const DatedOccasion& occasion : all) {
        if (occasion.code != groups[group] || occasion.dayNumber < first ||
            occasion.dayNumber > last) {
          continue;
        }
        candidates.push_back({occasion.dayNumber - first + 1, occasion.code,
                              occasion.everyYear, group});
      }
    }
    for (const Candidate& candidate : candidates) {
      const int date = first + candidate.day - 1;
      // A full moon gives way to any other occasion of its date.
      if (candidate.code == "FULL" &&
          std::any_of(all.begin(), all.end(), [&](const DatedOccasion& o) {
            return o.dayNumber == date && o.code != "FULL";
          })) {
        continue;
      }
      // Nothing may stand before a countdown holiday on its own date, or the
      // countdown would never reach zero on it.
      if (std::any_of(candidates.begin(), candidates.end(),
                      [&](const Candidate& other) {
                        return other.day == candidate.day &&
                               other.group > candidate.group &&
                               isTarget(other.code);
                      })) {
        continue;
      }
      rows.push_back({month, candidate.day,
                      candidate.everyYear ? kEveryYear : twoDigits,
                      candidate.code});
    }
  }
  return rows;
}

// Each date counts to the first countdown holiday strictly after it, except
// that St. Patrick's Day is counted to from February only. One rule covers
// each run of days with the same target; the holidays' own dates, which
// always show their screens, do not break a run.
std::vector<CountdownRule> rulesOf(int year,
                                   const std::vector<DatedOccasion>& all) {
  std::array<int, 12> targetDays{};
  for (std::size_t i = 0; i < kCountdownTargets.size(); ++i) {
    const ScreenCode code = kCountdownTargets[i].code;
    if (code == "NEWY") {
      targetDays[i] = dayNumber(year + 1, 1, 1);
      continue;
    }
    for (const DatedOccasion& occasion : all) {
      if (occasion.code == code) targetDays[i] = occasion.dayNumber;
    }
  }
  auto isTargetDay = [&targetDays](int day) {
    return std::find(targetDays.begin(), targetDays.end(), day) !=
           targetDays.end();
  };

  const int twoDigits = ((year % 100) + 100) % 100;
  std::vector<CountdownRule> rules;
  for (int month = 1; month <= 12; ++month) {
    const int dayZero = dayNumber(year, month, 1) - 1;
    const int length = daysInMonth(year, month);
    int targetsInMonth = 0;
    int lastTargetDay = 0;
    int day = 1;
    while (day <= length) {
      if (isTargetDay(dayZero + day)) {
        ++day;
        continue;
      }
      std::size_t target = 0;
      while (targetDays[target] <= dayZero + day ||
             (target == kStPatricksTarget && month != 2)) {
        ++target;
      }
      const int targetDay = targetDays[target] - dayZero;
      const HolidayTitle title = kCountdownTargets[target].title;

      CountdownRule rule{month, twoDigits, DayTest::kAnyDay,
                         0,     title,     targetDay};
      if (targetDay <= length) {
        // The run ends at a holiday inside the month.
        if (targetDay < length) {
          rule.test = DayTest::kBelow;
          rule.bound = targetDay;
        }
        ++targetsInMonth;
        lastTargetDay = targetDay;
        day = targetDay + 1;
      } else {
        // The run goes on to the month's end. After one holiday in the month
        // the earlier rule already takes the days before it; after two the
        // rule names its lower bound, as May's Father's Day rules do.
        if (targetsInMonth >= 2) {
          rule.test = DayTest::kAbove;
          rule.bound = lastTargetDay;
        }
        day = length + 1;
      }

      if (!hasFixedDate(title)) {
        rules.push_back(rule);
        continue;
      }
      // A fixed holiday keeps the fixed schedule's every-year rules; a month
      // whose length moves the count (a leap February) gets its own rule
      // before them.
      bool kept = false;
      for (const CountdownRule& fixed : fixedCountdownSchedule()) {
        if (fixed.year != kEveryYear || fixed.month != month ||
            fixed.title != title) {
          continue;
        }
        if (!kept && fixed.targetDay != rule.targetDay) rules.push_back(rule);
        rules.push_back(fixed);
        kept = true;
      }
      if (!kept) rules.push_back(rule);
    }
  }
  return rules;
}

}  // namespace

int easterSunday(int year) {
  // The Gregorian computus: the paschal full moon from the Metonic cycle with
  // the solar and lunar corrections of the century, then the next Sunday.
  const int golden = year % 19;
  const int century = year / 100;
  const int yearOfCentury = year % 100;
  const int skippedLeapDays = century / 4;
  const int centuryRemainder = century % 4;
  const int moonCorrection = (century + 8) / 25;
  const int lunarShift = (century - moonCorrection + 1) / 3;
  const int epact =
      (19 * golden + century - skippedLeapDays - lunarShift + 15) % 30;
  const int quarter = yearOfCentury / 4;
  const int remainder = yearOfCentury % 4;
  const int toSunday =
      (32 + 2 * centuryRemainder + 2 * quarter - epact - remainder) % 7;
  const int adjustment = (golden + 11 * epact + 22 * toSunday) / 451;
  const int count = epact + toSunday - 7 * adjustment + 114;
  return dayNumber(year, count / 31, count % 31 + 1);
}

YearCalendar computeYear(int fullYear) {
  const std::vector<DatedOccasion> all = occasionsOf(fullYear);
  return YearCalendar{rowsOf(fullYear, all), rulesOf(fullYear, all)};
}

}  // namespace kalendo

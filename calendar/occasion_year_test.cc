#include "calendar/occasion_year.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "calendar/zone.h"

namespace kalendo {
namespace {

// A zone whose answers are made up, to show that the rules ask the zone and
// nothing else for moons, seasons and daylight saving time.
class MadeUpZone final : public BoardZone {
 public:
  std::vector<int> fullMoonDays(int year) const override {
    return {dayNumber(year, 2, 3), dayNumber(year, 7, 8)};
  }
  int seasonDay(int year, Season season) const override {
    return dayNumber(year, 1 + 3 * static_cast<int>(season), 11);
  }
  std::vector<int> daylightSavingStarts(int year) const override {
    if (year % 2 == 0) return {};  // none in even years
    return {dayNumber(year, 9, 30)};
  }
  std::vector<int> daylightSavingEnds(int year) const override {
    return {dayNumber(year, 4, 5), dayNumber(year, 10, 6)};  // two
  }
};

OccasionRule ruleOf(const std::string& line) {
  OccasionList list;
  std::vector<std::string> errors;
  EXPECT_TRUE(parseOccasionList(line, "test", &list, &errors))
      << errors.front();
  return list.rules.empty() ? OccasionRule{} : list.rules.front();
}

std::vector<std::string> datesOf(const std::string& line, int year,
                                 const BoardZone& zone) {
  std::vector<std::string> dates;
  for (int day : ruleDates(ruleOf(line), year, zone)) {
    dates.push_back(isoDate(civilDate(day)));
  }
  return dates;
}

// Dates checked against published calendars (Hebrew dates: the first full
// day of the festival, whose eve is the day before).
TEST(OccasionYearTest, EveryKindOfDate) {
  const struct {
    const char* when;
    int year;
    std::vector<std::string> dates;
  } kCases[] = {
      {"Dec 25", 2026, {"2026-12-25"}},
      {"Feb 29", 2024, {"2024-02-29"}},
      {"Feb 29", 2100, {}},
      {"3rd Mon Jan", 2026, {"2026-01-19"}},
      {"last Mon May", 2026, {"2026-05-25"}},
      {"5th Fri Jan", 2026, {"2026-01-30"}},
      {"5th Fri Feb", 2026, {}},
      {"Tue after 1st Mon Nov", 2026, {"2026-11-03"}},
      {"Tue after 1st Mon Nov", 2022, {"2022-11-08"}},  // 1 Nov was a Tuesday
      {"Fri 13", 2026, {"2026-02-13", "2026-03-13", "2026-11-13"}},
      {"Easter", 2026, {"2026-04-05"}},
      {"Easter -2", 2026, {"2026-04-03"}},
      {"Easter +1", 2026, {"2026-04-06"}},
      {"Sat before Easter", 2026, {"2026-04-04"}},
      {"Mon after Easter", 2026, {"2026-04-06"}},
      // A date that already is the weekday moves a whole week.
      {"Sun after Easter", 2026, {"2026-04-12"}},   // Low Sunday
      {"Sun before Easter", 2026, {"2026-03-29"}},  // Palm Sunday
      {"Thu after 4th Thu Nov", 2026, {"2026-12-03"}},
      // Offsets come after the weekday shifts: the Tuesday after Easter,
      // not the Monday a week on.
      {"Mon after Easter +1", 2026, {"2026-04-07"}},
      {"Sun before Easter -1", 2026, {"2026-03-28"}},
      {"15 Nisan", 2026, {"2026-04-02"}},
      {"1 Tishri", 2026, {"2026-09-12"}},
      {"10 Tishri", 2026, {"2026-09-21"}},
      {"25 Kislev", 2026, {"2026-12-05"}},
      {"14 Adar", 2025, {"2025-03-14"}},  // Purim, a common year
      {"14 Adar", 2024, {"2024-03-24"}},  // a leap year: Adar II
      {"14 Adar II", 2024, {"2024-03-24"}},
      {"14 Adar I", 2024, {"2024-02-23"}},  // Purim Katan
      {"14 Adar I", 2025, {"2025-03-14"}},  // no Adar I: Adar
      {"30 Adar I", 2025, {}},              // Adar has 29 days
      // Shifts carry dates over the turn of the year, and over years: every
      // offset the language takes gives its dates.
      {"Dec 31 +1", 2027, {"2027-01-01"}},
      {"Jan 1 -1", 2026, {"2026-12-31"}},
      {"Dec 31 +500", 2027, {"2027-05-15"}},
      {"Dec 25 +730", 2027, {"2027-12-25"}},
      {"Jan 1 +999", 2028, {"2028-09-26"}},
      {"Dec 31 -999", 2026, {"2026-04-07"}},
      {"Sat after Jan 1 +992", 2028, {"2028-09-21"}},
      // Year bounds hold on the year of the date.
      {"May 30 until 1970", 1970, {"1970-05-30"}},
      {"May 30 until 1970", 1971, {}},
      {"Jun 19 from 2021", 2020, {}},
      {"Jun 19 from 2021", 2021, {"2021-06-19"}},
      {"4th Mon Oct in 1975", 1975, {"1975-10-27"}},
      {"4th Mon Oct in 1975", 1976, {}},
      {"Dec 31 +1 until 2026", 2027, {}},
      // The zone's answers.
      {"full moon", 2026, {"2026-02-03", "2026-07-08"}},
      {"full moon +1", 2026, {"2026-02-04", "2026-07-09"}},
      {"March equinox", 2026, {"2026-01-11"}},
      {"June solstice", 2026, {"2026-04-11"}},
      {"September equinox", 2026, {"2026-07-11"}},
      {"December solstice", 2026, {"2026-10-11"}},
      {"DST start", 2027, {"2027-09-30"}},
      {"DST start", 2026, {}},
      {"DST end", 2026, {"2026-04-05", "2026-10-06"}},
      // Midsummer Eve and All Saints' Day in Sweden (the almanac of
      // Stockholm University), a window over the turn of the year.
      {"Fri between Jun 19 and Jun 25", 2024, {"2024-06-21"}},
      {"Fri between Jun 19 and Jun 25", 2026, {"2026-06-19"}},
      {"Fri between Jun 19 and Jun 25", 2021, {"2021-06-25"}},
      {"Sat between Oct 31 and Nov 6", 2026, {"2026-10-31"}},
      {"Sat between Oct 31 and Nov 6", 2023, {"2023-11-04"}},
      {"Sun between Dec 29 and Jan 4", 2026, {"2026-01-04"}},
      {"Sun between Dec 29 and Jan 4", 2024, {"2024-12-29"}},
      {"Mon between Jun 1 and Jun 14", 2026, {"2026-06-01", "2026-06-08"}},
      {"Fri between Jun 19 and Jun 25 +1", 2026, {"2026-06-20"}},
      // Orthodox Easter (the Russian Orthodox Church's paschalia), also on
      // the Western date, and Julian dates as the Gregorian calendar has them.
      {"Orthodox Easter", 2024, {"2024-05-05"}},
      {"Orthodox Easter", 2025, {"2025-04-20"}},
      {"Orthodox Easter", 2010, {"2010-04-04"}},
      {"Orthodox Easter", 1990, {"1990-04-15"}},
      {"Orthodox Easter -2", 2023, {"2023-04-14"}},
      {"Julian Dec 25", 2026, {"2026-01-07"}},
      {"Julian Dec 25", 2100, {"2100-01-07"}},
      {"Julian Dec 25", 2101, {"2101-01-08"}},
      {"Julian Jan 1", 2026, {"2026-01-14"}},
      {"Julian Feb 29", 1900, {"1900-03-13"}},  // a Julian leap year only
      {"Julian Feb 29", 2026, {}},
      {"Julian Dec 18", 2026, {"2026-12-31"}},
  };
  const MadeUpZone zone;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.when) + " in " + std::to_string(c.year));
    EXPECT_EQ(datesOf(std::string("TEST ") + c.when + " = test", c.year, zone),
              c.dates);
  }
}

// The dates of the rules that a list's moves and tables give, checked
// against published calendars: GOV.UK's bank holidays (substitute days),
// the Dutch King's Day (27 April, the 26th when a Sunday; 2025 and 2014),
// the French Mothers' Day (the first Sunday of June in 2023, when Pentecost
// was the last Sunday of May) and New Zealand's Matariki (Te Kāhui o
// Matariki Public Holiday Act 2022, schedule 1).
TEST(OccasionYearTest, MovesAndTables) {
  OccasionList list;
  std::vector<std::string> errors;
  ASSERT_TRUE(parseOccasionList(
      "XMAS Dec 25 = Christmas Day\n"
      "BOXD Dec 26 = Boxing Day\n"
      "NEWS Jan 1 substitute on Sat Sun to next day = New Year's Day\n"
      "XMSS Dec 25 substitute on Sat Sun BOXD to next day = Christmas\n"
      "BOXS Dec 26 substitute on Sat Sun XMSS to next day = Boxing Day\n"
      "KING Apr 27 moved on Sun to previous day from 2014 = King's Day\n"
      "PENT Easter +49 = Pentecost\n"
      "MOTH last Sun May moved on PENT to next Sun = Mothers' Day\n"
      "EVE Dec 31 substitute on Sat Sun to next day = New Year's Eve\n"
      "EARL Jan 1 moved on Sat to previous day = early\n"
      "MATA table = Matariki\n"
      "  2022 Jun 24\n  2023 Jul 14\n  2024 Jun 28\n  2025 Jun 20\n"
      "until 2052\n",
      "m.occ", &list, &errors))
      << errors.front();
  const auto datesOfCode = [&](const std::string& code, int year) {
    std::vector<std::string> dates;
    for (const OccasionRule& rule : list.rules) {
      if (rule.code != code) continue;
      for (int day : ruleDates(rule, year, classicZone())) {
        dates.push_back(isoDate(civilDate(day)));
      }
    }
    return dates;
  };
  const struct {
    const char* code;
    int year;
    std::vector<std::string> dates;
  } kCases[] = {
      {"NEWS", 2022, {"2022-01-03"}},  // a Saturday
      {"NEWS", 2023, {"2023-01-02"}},  // a Sunday
      {"NEWS", 2024, {}},              // a Monday: no substitute
      {"XMSS", 2021, {"2021-12-27"}},  // Christmas on a Saturday
      {"BOXS", 2021, {"2021-12-28"}},  // Boxing Day on the Sunday after
      {"XMSS", 2022, {"2022-12-27"}},  // on a Sunday, Boxing Day the Monday
      {"BOXS", 2022, {}},
      {"XMSS", 2020, {}},
      {"BOXS", 2020, {"2020-12-28"}},  // Boxing Day on a Saturday
      {"KING", 2025, {"2025-04-26"}},
      {"KING", 2024, {"2024-04-27"}},
      {"KING", 2008, {}},  // before the bound
      {"MOTH", 2023, {"2023-06-04"}},
      {"MOTH", 2024, {"2024-05-26"}},
      // Moved over the turn of the year, into the next one and the last.
      {"EVE", 2023, {"2023-01-02"}},
      {"EVE", 2022, {}},
      {"EARL",
       2021,
       {"2021-01-01", "2021-12-31"}},  // a Friday, then a Saturday
      {"EARL", 2022, {}},
      {"EARL", 2023, {"2023-01-01"}},
      {"MATA", 2021, {}},
      {"MATA", 2023, {"2023-07-14"}},
      {"MATA", 2025, {"2025-06-20"}},
      {"MATA", 2026, {}},  // a year the rows leave out
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " in " + std::to_string(c.year));
    EXPECT_EQ(datesOfCode(c.code, c.year), c.dates);
  }
}

// A calendar of one list in the classic zone.
std::unique_ptr<OccasionCalendar> calendarOf(const std::string& text) {
  OccasionList list;
  std::vector<std::string> errors;
  EXPECT_TRUE(parseOccasionList(text, "board.occ", &list, &errors))
      << errors.front();
  std::vector<OccasionList> lists;
  lists.push_back(std::move(list));
  return std::make_unique<OccasionCalendar>(std::move(lists),
                                            sharedClassicZone(), false);
}

std::string outcomeText(const OccasionCalendar& calendar, int year, int month,
                        int day) {
  const std::optional<CalendarOutcome> outcome =
      calendar.outcomeOn(makeCalendarDate(year, month, day));
  if (!outcome) return "none";
  if (const ScreenCode* code = std::get_if<ScreenCode>(&*outcome)) {
    return std::string(*code);
  }
  const Countdown& countdown = std::get<Countdown>(*outcome);
  return std::to_string(countdown.days) + " to [" +
         std::string(countdown.title) + "]";
}

TEST(OccasionYearTest, FirstListedWinsAndCountdownsGoToTheNearestTarget) {
  const std::unique_ptr<OccasionCalendar> calendar = calendarOf(
      "BDAY Mar 14 = the board's birthday -> Board Birthday\n"
      "PI   Mar 14 = Pi Day\n"
      "SYSO Fri 13 = the sysop's day off\n"
      "XMAS Dec 25 = Christmas Day -> Christmas Day [in Nov-Dec]\n"
      "NEWY Jan 1 = New Year's Day -> New Years Day\n");
  const struct {
    int year, month, day;
    const char* shown;
  } kCases[] = {
      {2026, 3, 14, "BDAY"},  // listed before PI
      {2026, 3, 13, "SYSO"},
      {2026, 3, 12, "2 to [ Board Birthday  ]"},
      {2026, 3, 15, "292 to [  New Years Day  ]"},  // Christmas waits for Nov
      {2026, 11, 1, "54 to [  Christmas Day  ]"},
      {2026, 12, 26, "6 to [  New Years Day  ]"},  // next year's target
      {2026, 12, 31, "1 to [  New Years Day  ]"},
      {2027, 1, 1, "NEWY"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(outcomeText(*calendar, c.year, c.month, c.day), c.shown)
        << c.year << "-" << c.month << "-" << c.day;
  }
  // Without its screen, the board's birthday counts down to the next target
  // after it, as the day after does.
  EXPECT_EQ(calendar->countdownWithoutOccasion(makeCalendarDate(2026, 3, 14)),
            (Countdown{293, "  New Years Day  "}));
  // yearOutcomes agrees with outcomeOn.
  const std::vector<std::optional<CalendarOutcome>> year =
      calendar->yearOutcomes(2026);
  ASSERT_EQ(year.size(), 365u);
  EXPECT_EQ(year[72], calendar->outcomeOn(makeCalendarDate(2026, 3, 14)));
  EXPECT_EQ(year[364], calendar->outcomeOn(makeCalendarDate(2026, 12, 31)));
}

TEST(OccasionYearTest, NoTargetAheadGivesNoOutcome) {
  const std::unique_ptr<OccasionCalendar> calendar = calendarOf(
      "OLD Dec 25 until 2020 = an old target -> Old\n"
      "LEAP Feb 29 = leap day -> Leap Day\n"
      "HAND Jul 4 = no countdown\n");
  EXPECT_EQ(outcomeText(*calendar, 2019, 12, 24), "1 to [       Old       ]");
  // From 2097 the next 29 February is 29 February 2104, 2614 days on.
  EXPECT_EQ(outcomeText(*calendar, 2097, 1, 1), "2614 to [    Leap Day     ]");
  EXPECT_EQ(outcomeText(*calendar, 2026, 7, 4), "HAND");
  const std::unique_ptr<OccasionCalendar> none =
      calendarOf("HAND Jul 4 = no countdown\n");
  EXPECT_EQ(outcomeText(*none, 2026, 7, 5), "none");
  EXPECT_EQ(none->yearOutcomes(2026)[0], std::nullopt);
}

}  // namespace
}  // namespace kalendo

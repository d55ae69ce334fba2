// Micro-benchmarks of the calendar: dating one year from the built-in list,
// the look-ups that a run makes, and an operator's list of 1,000 lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calendar/builtin_lists.h"
#include "calendar/calendar.h"
#include "calendar/countdown_schedule.h"
#include "calendar/occasion_rules.h"
#include "calendar/occasion_year.h"
#include "calendar/screen_table.h"
#include "platform/zone_clock.h"

namespace kalendo {
namespace {

// Every occasion of the list us dated for one year, and every date's
// outcome: what kallist does for a year.
void BM_ComputeYear(benchmark::State& state) {
  const OccasionCalendar& calendar = classicCalendar();
  int year = 2000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.yearOutcomes(year));
    year = year == 2199 ? 2000 : year + 1;
  }
}
BENCHMARK(BM_ComputeYear)->Unit(benchmark::kMicrosecond);

// The same in a zone of the system's zone data, year after year as a listing
// walks them: 1987-2037, which its files give change by change, and
// 2038-2199, which they give as a rule that the C library works out again
// at every reading.
void BM_ComputeYearsInZone(benchmark::State& state, const char* name,
                           int firstYear, int lastYear) {
  std::shared_ptr<const BoardZone> zone;
  std::string error;
  if (!openZone(name, &zone, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<OccasionList> lists = {classicCalendar().lists()[0]};
  const OccasionCalendar calendar(std::move(lists), zone, false);
  int year = firstYear;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.yearOutcomes(year));
    year = year == lastYear ? firstYear : year + 1;
  }
}
BENCHMARK_CAPTURE(BM_ComputeYearsInZone, Berlin_1987_2037, "Europe/Berlin",
                  1987, 2037)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeYearsInZone, Berlin_2038_2199, "Europe/Berlin",
                  2038, 2199)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeYearsInZone, Sydney_2038_2199, "Australia/Sydney",
                  2038, 2199)
    ->Unit(benchmark::kMicrosecond);

// One year in a zone just opened, as `kallist YEAR` pays for it.
void BM_ComputeOneYearInZone(benchmark::State& state, const char* name,
                             int year) {
  std::vector<OccasionList> lists = {classicCalendar().lists()[0]};
  for (auto _ : state) {
    std::shared_ptr<const BoardZone> zone;
    std::string error;
    if (!openZone(name, &zone, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const OccasionCalendar calendar(std::vector<OccasionList>(lists), zone,
                                    false);
    benchmark::DoNotOptimize(calendar.yearOutcomes(year));
  }
}
BENCHMARK_CAPTURE(BM_ComputeOneYearInZone, Berlin_2026, "Europe/Berlin", 2026)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeOneYearInZone, Berlin_2100, "Europe/Berlin", 2100)
    ->Unit(benchmark::kMicrosecond);

// The last row of the fixed table's December: the longest walk.
void BM_FindScreenCodeFixed(benchmark::State& state) {
  const CalendarDate date = makeCalendarDate(1994, 12, 30);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findScreenCode(fixedScreenTable(), date));
  }
}
BENCHMARK(BM_FindScreenCodeFixed);

void BM_FindCountdownFixed(benchmark::State& state) {
  const CalendarDate date = makeCalendarDate(1994, 12, 30);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findCountdown(fixedCountdownSchedule(), date));
  }
}
BENCHMARK(BM_FindCountdownFixed);

// What a run on a date beyond the fixed tables costs in all, the list us
// read once before.
void BM_DecideOutcomeComputed(benchmark::State& state) {
  const CalendarDate date = makeCalendarDate(2026, 12, 22);
  classicCalendar();
  for (auto _ : state) benchmark::DoNotOptimize(decideOutcome(date));
}
BENCHMARK(BM_DecideOutcomeComputed)->Unit(benchmark::kMicrosecond);

// An operator's list of 1,000 lines, of the kinds an operator writes most.
std::string thousandLines() {
  const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    const std::string code = "B" + std::to_string(i);
    const std::string month = kMonths[i % 12];
    switch (i % 4) {
      case 0:
        text += code + " " + month + " " + std::to_string(1 + i % 28) +
                " = a birthday -> Birthday\n";
        break;
      case 1:
        text += code + " 2nd Sat " + month + " from 1990 = a meeting\n";
        break;
      case 2:
        text += code + " Easter +" + std::to_string(i % 50) + " = a feast\n";
        break;
      default:
        text += code + " " + std::to_string(1 + i % 29) + " Nisan = a day\n";
        break;
    }
  }
  return text;
}

void BM_ParseThousandLines(benchmark::State& state) {
  const std::string text = thousandLines();
  for (auto _ : state) {
    OccasionList list;
    std::vector<std::string> errors;
    benchmark::DoNotOptimize(
        parseOccasionList(text, "board.occ", &list, &errors));
  }
}
BENCHMARK(BM_ParseThousandLines)->Unit(benchmark::kMicrosecond);

// A run's whole cost with those 1,000 lines before the list us: reading
// them and deciding one date.
void BM_DecideWithThousandLines(benchmark::State& state) {
  const std::string text = thousandLines();
  const CalendarDate date = makeCalendarDate(2026, 12, 22);
  for (auto _ : state) {
    std::vector<OccasionList> lists(2);
    std::vector<std::string> errors;
    parseOccasionList(text, "board.occ", &lists[0], &errors);
    lists[1] = classicCalendar().lists()[0];
    const OccasionCalendar calendar(std::move(lists), sharedClassicZone(),
                                    false);
    benchmark::DoNotOptimize(calendar.outcomeOn(date));
  }
}
BENCHMARK(BM_DecideWithThousandLines)->Unit(benchmark::kMicrosecond);

// What every run on a date beyond the fixed tables pays first.
void BM_ParseUsList(benchmark::State& state) {
  const std::string_view text = findBuiltinList("us")->text;
  for (auto _ : state) {
    OccasionList list;
    std::vector<std::string> errors;
    benchmark::DoNotOptimize(parseOccasionList(text, "us", &list, &errors));
  }
}
BENCHMARK(BM_ParseUsList)->Unit(benchmark::kMicrosecond);

void BM_DecideWithUsAlone(benchmark::State& state) {
  const CalendarDate date = makeCalendarDate(2026, 12, 22);
  for (auto _ : state) {
    std::vector<OccasionList> lists = {classicCalendar().lists()[0]};
    const OccasionCalendar calendar(std::move(lists), sharedClassicZone(),
                                    false);
    benchmark::DoNotOptimize(calendar.outcomeOn(date));
  }
}
BENCHMARK(BM_DecideWithUsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalendo

BENCHMARK_MAIN();

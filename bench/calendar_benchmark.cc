// Micro-benchmarks of the calendar: computing one year, and the two look-ups
// that a run makes.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "calendar/countdown_schedule.h"
#include "calendar/movable.h"
#include "calendar/screen_table.h"

namespace kalendo {
namespace {

void BM_ComputeYear(benchmark::State& state) {
  int year = 2000;
  for (auto _ : state) {
    YearCalendar calendar = computeYear(year);
    benchmark::DoNotOptimize(calendar);
    year = year == 2199 ? 2000 : year + 1;
  }
}
BENCHMARK(BM_ComputeYear)->Unit(benchmark::kMicrosecond);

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

void BM_FindInComputedYear(benchmark::State& state) {
  const YearCalendar calendar = computeYear(2026);
  const CalendarDate date = makeCalendarDate(2026, 12, 22);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findScreenCode(calendar.rows, date));
    benchmark::DoNotOptimize(findCountdown(calendar.rules, date));
  }
}
BENCHMARK(BM_FindInComputedYear);

// What a run on a date beyond the fixed tables costs in all.
void BM_DecideOutcomeComputed(benchmark::State& state) {
  const CalendarDate date = makeCalendarDate(2026, 12, 22);
  for (auto _ : state) benchmark::DoNotOptimize(decideOutcome(date));
}
BENCHMARK(BM_DecideOutcomeComputed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalendo

BENCHMARK_MAIN();

#include "calendar/hebrew.h"

#include <cstdint>

#include "calendar/day_count.h"

namespace kalendo {
namespace {

// 1 Tishrei of year 1 (7 October 3761 BCE in the Julian calendar) as a
// day number.
constexpr int kEpoch = -1373427;

// A Hebrew year is 3760 more than the Gregorian year in which its Nisan
// falls, and 3761 more than the one in which its Tishrei falls.
constexpr int kYearsBeforeTishrei = 3761;

// One hour is 1080 parts; one day 25920.
constexpr std::int64_t kPartsPerDay = 25920;

// Days from the epoch to the molad of Tishrei of `year`, moved on by a day
// when that day would be Sunday, Wednesday or Friday. The first molad
// (BaHaRaD, 5 hours 204 parts into the night of day 1) is counted six hours
// late, so that a molad at or after noon (molad zaken) lands on the next day.
std::int64_t elapsedDays(int year) {
  // Months before the year in the 19-year cycle of 235 months.
  const std::int64_t months = floorDiv(235 * std::int64_t{year} - 234, 19);
  // A month is 29 days 12 hours 793 parts.
  const std::int64_t parts = 12084 + 13753 * months;
  std::int64_t days = 29 * months + floorDiv(parts, kPartsPerDay);
  if ((3 * (days + 1)) % 7 < 3) ++days;
  return days;
}

// The two postponements that keep every year's length lawful: a common
// year of 356 days would follow, or a leap year of 382 days precede.
int yearLengthDelay(int year) {
  const std::int64_t previous = elapsedDays(year - 1);
  const std::int64_t current = elapsedDays(year);
  const std::int64_t next = elapsedDays(year + 1);
  if (next - current == 356) return 2;
  if (current - previous == 382) return 1;
  return 0;
}

}  // namespace

int hebrewNewYear(int hebrewYear) {
  return static_cast<int>(kEpoch + elapsedDays(hebrewYear) +
                          yearLengthDelay(hebrewYear));
}

int hebrewYearLength(int hebrewYear) {
  return hebrewNewYear(hebrewYear + 1) - hebrewNewYear(hebrewYear);
}

int passover(int year) {
  // From 15 Nisan to 1 Tishrei: the rest of Nisan and the five months after
  // it, whose lengths never change (30, 29, 30, 29, 30, 29 days).
  return hebrewNewYear(year + kYearsBeforeTishrei) - 163;
}

int roshHashanah(int year) { return hebrewNewYear(year + kYearsBeforeTishrei); }

int yomKippur(int year) { return roshHashanah(year) + 9; }

int hanukkah(int year) {
  const int hebrewYear = year + kYearsBeforeTishrei;
  // Tishrei has 30 days; Heshvan 30 only in a complete year (355 or 385).
  const int heshvan = hebrewYearLength(hebrewYear) % 10 == 5 ? 30 : 29;
  return hebrewNewYear(hebrewYear) + 30 + heshvan + 24;
}

}  // namespace kalendo

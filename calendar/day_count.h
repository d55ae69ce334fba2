// Dates as whole day numbers in the proleptic Gregorian calendar, so that
// the calendar code can add, subtract and compare days.
#ifndef KALENDO_CALENDAR_DAY_COUNT_H_
#define KALENDO_CALENDAR_DAY_COUNT_H_

#include <cstdint>
#include <string>

namespace kalendo {

// Division rounding towards minus infinity, so that negative day and year
// counts split like positive ones. REQUIRES: b is not 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A civil date: four-digit year, month 1 to 12, day of the month.
struct CivilDate {
  int year;
  int month;
  int day;

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Day 1 is 1 January of year 1; counting goes on backwards before it. Any
// month and day are accepted (32 January is 1 February).
int dayNumber(int year, int month, int day);
inline int dayNumber(const CivilDate& date) {
  return dayNumber(date.year, date.month, date.day);
}

// The day number of a date of the Julian calendar (month and day taken as
// dayNumber takes them), for years from 1.
int julianDayNumber(int year, int month, int day);

// The date of a day number; the inverse of dayNumber.
CivilDate civilDate(int dayNumber);

// The date as YYYY-MM-DD (a year beyond four digits or below 0 is written
// as printf's %04d writes it).
std::string isoDate(int year, int month, int day);
inline std::string isoDate(const CivilDate& date) {
  return isoDate(date.year, date.month, date.day);
}

// 0 for Sunday to 6 for Saturday.
int weekday(int dayNumber);

// The day number of the n-th (1-based) `weekday` of the month, or of its
// last one when n is 0.
int nthWeekday(int year, int month, int weekday, int n);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_DAY_COUNT_H_

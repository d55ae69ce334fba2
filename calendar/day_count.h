// Dates as whole day numbers in the proleptic Gregorian calendar, so that
// the calendar code can add, subtract and compare days.
#ifndef KALENDO_CALENDAR_DAY_COUNT_H_
#define KALENDO_CALENDAR_DAY_COUNT_H_

namespace kalendo {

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

// The date of a day number; the inverse of dayNumber.
CivilDate civilDate(int dayNumber);

// 0 for Sunday to 6 for Saturday.
int weekday(int dayNumber);

// The day number of the n-th (1-based) `weekday` of the month, or of its
// last one when n is 0.
int nthWeekday(int year, int month, int weekday, int n);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_DAY_COUNT_H_

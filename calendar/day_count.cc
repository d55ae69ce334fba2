#include "calendar/day_count.h"

#include <cstdio>

namespace kalendo {

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int dayNumber(int year, int month, int day) {
  // Count from March so that the leap day ends the counted year.
  const int y = month <= 2 ? year - 1 : year;
  const int m = month <= 2 ? month + 9 : month - 3;  // 0 for March
  const int daysBeforeYear = static_cast<int>(
      365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400));
  const int daysBeforeMonth = (153 * m + 2) / 5;
  // 1 March of year 0 is day -305 when 1 January of year 1 is day 1.
  return daysBeforeYear + daysBeforeMonth + day - 306;
}

int julianDayNumber(int year, int month, int day) {
  // The Julian calendar keeps the leap days of the century years that the
  // Gregorian drops: from March of such a year on, one day more behind.
  const int y = month <= 2 ? year - 1 : year;
  return dayNumber(year, month, day) +
         static_cast<int>(floorDiv(y, 100) - floorDiv(y, 400)) - 2;
}

CivilDate civilDate(int number) {
  // Days since 1 March of year 0, split into 400-year eras of 146097 days.
  const int z = number + 305;
  const int era = static_cast<int>(floorDiv(z, 146097));
  const int dayOfEra = z - era * 146097;
  const int yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int m = (5 * dayOfYear + 2) / 153;  // 0 for March
  const int day = dayOfYear - (153 * m + 2) / 5 + 1;
  const int month = m < 10 ? m + 3 : m - 9;
  const int year = era * 400 + yearOfEra + (month <= 2 ? 1 : 0);
  return CivilDate{year, month, day};
}

std::string isoDate(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

int weekday(int number) {
  // Day 0, 31 December of year 0, was a Sunday.
  const int w = number % 7;
  return w < 0 ? w + 7 : w;
}

int nthWeekday(int year, int month, int wantedWeekday, int n) {
  if (n == 0) {
    const int last = dayNumber(year, month, daysInMonth(year, month));
    return last - weekday(last - wantedWeekday);
  }
  const int first = dayNumber(year, month, 1);
  return first + weekday(wantedWeekday - first) + 7 * (n - 1);
}

}  // namespace kalendo

// The arithmetic Hebrew calendar: the dates, as Gregorian day numbers (see
// day_count.h), of the four festivals the screen calendar marks. Each is the
// day-time day of its Hebrew date, the day that began at the evening before.
#ifndef KALENDO_CALENDAR_HEBREW_H_
#define KALENDO_CALENDAR_HEBREW_H_

namespace kalendo {

// Day number of 1 Tishrei of the Hebrew year (Anno Mundi), after the molad
// of Tishrei and the four postponement rules.
int hebrewNewYear(int hebrewYear);

// Days in the Hebrew year: 353 to 355, or 383 to 385 in a leap year.
int hebrewYearLength(int hebrewYear);

// The festivals that fall in the Gregorian year.
int passover(int year);      // 15 Nisan
int roshHashanah(int year);  // 1 Tishrei
int yomKippur(int year);     // 10 Tishrei
int hanukkah(int year);      // 25 Kislev

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_HEBREW_H_

// Movable feasts computed from the year.
#ifndef KALENDO_CALENDAR_MOVABLE_H_
#define KALENDO_CALENDAR_MOVABLE_H_

namespace kalendo {

// The Gregorian date of Easter Sunday as a day number (see day_count.h).
int easterSunday(int year);

// Easter Sunday of the Orthodox churches, found by the Julian computus, as a
// day number.
int orthodoxEasterSunday(int year);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_MOVABLE_H_

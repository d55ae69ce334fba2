#include "calendar/movable.h"

#include "calendar/day_count.h"

namespace kalendo {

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

int orthodoxEasterSunday(int year) {
  // The Julian computus: the paschal full moon of the 19-year cycle, 21 March
  // at the earliest, and the Sunday after it, in the Julian calendar.
  const int paschalMoon = (19 * (year % 19) + 15) % 30;
  const int toSunday = (2 * (year % 4) + 4 * (year % 7) - paschalMoon + 34) % 7;
  const int count = paschalMoon + toSunday + 114;
  return julianDayNumber(year, count / 31, count % 31 + 1);
}

}  // namespace kalendo

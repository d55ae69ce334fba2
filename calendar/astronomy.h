// Instants of full moons, equinoxes and solstices from the published mean
// elements and periodic terms (lunar phases and seasons), accurate to about
// a minute across the centuries the calendar is used for.
#ifndef KALENDO_CALENDAR_ASTRONOMY_H_
#define KALENDO_CALENDAR_ASTRONOMY_H_

#include <vector>

namespace kalendo {

// The four turning points of the Sun's year, in calendar order.
enum class Season {
  kMarchEquinox,
  kJuneSolstice,
  kSeptemberEquinox,
  kDecemberSolstice,
};

struct SineCosine {
  double sine;
  double cosine;
};

// Sine and cosine of an angle in degrees, of any size.
SineCosine sineCosineDegrees(double degrees);

// Julian Day (in Universal Time) of the given equinox or solstice of the
// Gregorian year.
double seasonInstant(int year, Season season);

// Julian Day (in Universal Time) of the full moon of lunation `lunation`,
// counted from the one that followed the new moon of 6 January 2000
// (lunation 0, 21 January 2000); negative lunations lie before it.
double fullMoonInstant(int lunation);

// Terrestrial Time minus Universal Time, in seconds, for a decimal year,
// from the polynomial fits to the observed and extrapolated values.
double deltaTSeconds(double decimalYear);

// The day number (see day_count.h) of the civil day on which the instant
// `julianDayUt` falls on a clock kept at UTC-5 all year.
int easternStandardDay(double julianDayUt);

// The day numbers of the full moons that fall in the year on that clock, in
// order.
std::vector<int> fullMoonDays(int year);

// The same days from `first` to `last`, found from the lunations near them
// alone (a countdown run asks about one day of the year).
std::vector<int> fullMoonDaysBetween(int first, int last);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_ASTRONOMY_H_

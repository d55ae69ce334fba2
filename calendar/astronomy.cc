#include "calendar/astronomy.h"

#include <array>
#include <cmath>
#include <numbers>

#include "calendar/day_count.h"

namespace kalendo {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

// Sine and cosine by our own series rather than the maths library's: they are
// the only functions of it the calendar needs, and mapping the shared library
// into every run of kalendo costs more memory than the program itself. The
// angle is reduced exactly in degrees to within 45 degrees of a multiple of
// 90, where the series below are accurate to the last bit or two.
SineCosine sineCosineDegrees(double degrees) {
  const double turns = std::floor(degrees / 360.0);
  double reduced = degrees - 360.0 * turns;  // 0 to 360
  const int quadrant = static_cast<int>(std::floor(reduced / 90.0 + 0.5));
  reduced -= 90.0 * quadrant;  // -45 to 45
  const double x = reduced * kDegree;
  const double x2 = x * x;
  // Horner form of the Taylor series to x^19 and x^18, with the reciprocals
  // of the factor pairs worked out by the compiler.
  constexpr auto kSineFactors = [] {
    std::array<double, 9> factors{};
    for (int i = 0; i < 9; ++i)
      factors[i] = 1.0 / ((19 - 2 * i) * (18 - 2 * i));
    return factors;
  }();
  constexpr auto kCosineFactors = [] {
    std::array<double, 9> factors{};
    for (int i = 0; i < 9; ++i)
      factors[i] = 1.0 / ((18 - 2 * i) * (17 - 2 * i));
    return factors;
  }();
  double sine = 1.0, cosine = 1.0;
  for (int i = 0; i < 9; ++i) {
    sine = 1.0 - x2 * kSineFactors[i] * sine;
    cosine = 1.0 - x2 * kCosineFactors[i] * cosine;
  }
  sine *= x;
  switch (quadrant & 3) {
    case 0:
      return {sine, cosine};
    case 1:
      return {cosine, -sine};
    case 2:
      return {-sine, -cosine};
    default:
      return {-cosine, sine};
  }
}

namespace {

double sinDeg(double degrees) { return sineCosineDegrees(degrees).sine; }
double cosDeg(double degrees) { return sineCosineDegrees(degrees).cosine; }

// Julian Day of the start of day number 1 (1 January of year 1, proleptic
// Gregorian) is 1721425.5.
constexpr double kJulianDayOfDayOne = 1721425.5;

double polynomial(double x, double c0, double c1, double c2, double c3,
                  double c4) {
  return c0 + x * (c1 + x * (c2 + x * (c3 + x * c4)));
}

// The periodic terms of the Sun's longitude that shift the mean season:
// amplitude in units of 0.00001 day, phase and rate in degrees.
struct SeasonTerm {
  double amplitude;
  double phase;
  double rate;  // per Julian century
};
constexpr SeasonTerm kSeasonTerms[] = {
    {485, 324.96, 1934.136}, {203, 337.23, 32964.467},
    {199, 342.08, 20.186},   {182, 27.85, 445267.112},
    {156, 73.14, 45036.886}, {136, 171.52, 22518.443},
    {77, 222.54, 65928.934}, {74, 296.72, 3034.906},
    {70, 243.58, 9037.513},  {58, 119.81, 33718.147},
    {52, 297.17, 150.678},   {50, 21.02, 2281.226},
    {45, 247.54, 29929.562}, {44, 325.15, 31555.956},
    {29, 60.93, 4443.417},   {18, 155.12, 67555.328},
    {17, 288.79, 4562.452},  {16, 198.04, 62894.029},
    {14, 199.76, 31436.921}, {12, 95.39, 14577.848},
    {12, 287.11, 31931.756}, {12, 320.81, 34777.259},
    {9, 227.73, 1222.114},   {8, 15.45, 16859.074},
};

// Mean instant (Julian Ephemeris Day) of a season: one polynomial in
// millennia for the years after 1000, another for those before.
double meanSeasonInstant(int year, Season season) {
  struct Coefficients {
    double c0, c1, c2, c3, c4;
  };
  constexpr Coefficients kModern[] = {
      {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
      {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
      {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
      {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
  };
  constexpr Coefficients kAncient[] = {
      {1721139.29189, 365242.13740, 0.06134, 0.00111, -0.00071},
      {1721233.25401, 365241.72562, -0.05232, 0.00907, 0.00025},
      {1721325.70455, 365242.49558, -0.11677, -0.00297, 0.00074},
      {1721414.39987, 365242.88257, -0.00769, -0.00933, -0.00006},
  };
  const int index = static_cast<int>(season);
  if (year >= 1000) {
    const Coefficients& c = kModern[index];
    return polynomial((year - 2000) / 1000.0, c.c0, c.c1, c.c2, c.c3, c.c4);
  }
  const Coefficients& c = kAncient[index];
  return polynomial(year / 1000.0, c.c0, c.c1, c.c2, c.c3, c.c4);
}

// Julian Ephemeris Day to Julian Day in Universal Time.
double toUniversalTime(double julianEphemerisDay) {
  const double decimalYear =
      2000.0 + (julianEphemerisDay - 2451544.5) / 365.2425;
  return julianEphemerisDay - deltaTSeconds(decimalYear) / 86400.0;
}

// Corrections to the mean full moon from the Moon's and Sun's anomalies and
// the Moon's argument of latitude: coefficient in days, the power of the
// eccentricity factor E it carries, and the multiples of M (Sun), M' (Moon)
// and F in its argument.
struct PhaseTerm {
  double coefficient;
  int powerOfE;
  int sun, moon, latitude;
};
constexpr PhaseTerm kFullMoonTerms[] = {
    {-0.40614, 0, 0, 1, 0},   {0.17302, 1, 1, 0, 0},   {0.01614, 0, 0, 2, 0},
    {0.01043, 0, 0, 0, 2},    {0.00734, 1, -1, 1, 0},  {-0.00515, 1, 1, 1, 0},
    {0.00209, 2, 2, 0, 0},    {-0.00111, 0, 0, 1, -2}, {-0.00057, 0, 0, 1, 2},
    {0.00056, 1, 1, 2, 0},    {-0.00042, 0, 0, 3, 0},  {0.00042, 1, 1, 0, 2},
    {0.00038, 1, 1, 0, -2},   {-0.00024, 1, -1, 2, 0}, {-0.00007, 0, 2, 1, 0},
    {0.00004, 0, 0, 2, -2},   {0.00004, 0, 3, 0, 0},   {0.00003, 0, 1, 1, -2},
    {0.00003, 0, 0, 2, 2},    {-0.00003, 0, 1, 1, 2},  {0.00003, 0, -1, 1, 2},
    {-0.00002, 0, -1, 1, -2}, {-0.00002, 0, 1, 3, 0},  {0.00002, 0, 0, 4, 0},
};

// The planetary arguments common to all phases: phase and rate per lunation
// in degrees, coefficient in days.
struct PlanetaryTerm {
  double phase;
  double rate;
  double coefficient;
};
constexpr PlanetaryTerm kPlanetaryTerms[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165},
    {251.83, 26.651886, 0.000164}, {349.42, 36.412478, 0.000126},
    {84.66, 18.206239, 0.000110},  {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056},
    {34.52, 27.261239, 0.000047},  {207.19, 0.121824, 0.000042},
    {291.34, 1.844379, 0.000040},  {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

}  // namespace

double deltaTSeconds(double y) {
  // Piecewise polynomial fits from 1920 on; before that and after 2150 the
  // long-term parabola, which a linear term joins to the 2050 value.
  const double u = (y - 1820.0) / 100.0;
  const double parabola = -20.0 + 32.0 * u * u;
  if (y < 1920.0) return parabola;
  if (y < 1941.0) {
    const double t = y - 1920.0;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
  }
  if (y < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
  }
  if (y < 2005.0) {
    const double t = y - 2000.0;
    return 63.86 +
           t * (0.3345 +
                t * (-0.060374 +
                     t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050.0) {
    const double t = y - 2000.0;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  if (y < 2150.0) return parabola - 0.5628 * (2150.0 - y);
  return parabola;
}

double seasonInstant(int year, Season season) {
  const double mean = meanSeasonInstant(year, season);
  const double t = (mean - 2451545.0) / 36525.0;
  const double w = 35999.373 * t - 2.47;
  const double lambda = 1.0 + 0.0334 * cosDeg(w) + 0.0007 * cosDeg(2.0 * w);
  double sum = 0.0;
  for (const SeasonTerm& term : kSeasonTerms) {
    sum += term.amplitude * cosDeg(term.phase + term.rate * t);
  }
  return toUniversalTime(mean + 0.00001 * sum / lambda);
}

double fullMoonInstant(int lunation) {
  const double k = lunation + 0.5;
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 -
               0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  const double sun =
      2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
  const double moon = 201.5643 + 385.81693528 * k + 0.0107582 * t2 +
                      0.00001238 * t3 - 0.000000058 * t4;
  const double latitude = 160.7108 + 390.67050284 * k - 0.0016118 * t2 -
                          0.00000227 * t3 + 0.000000011 * t4;
  const double node =
      124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

  for (const PhaseTerm& term : kFullMoonTerms) {
    double factor = 1.0;
    for (int i = 0; i < term.powerOfE; ++i) factor *= e;
    jde += term.coefficient * factor *
           sinDeg(term.sun * sun + term.moon * moon + term.latitude * latitude);
  }
  jde += -0.00017 * sinDeg(node);

  for (std::size_t i = 0; i < std::size(kPlanetaryTerms); ++i) {
    const PlanetaryTerm& term = kPlanetaryTerms[i];
    double argument = term.phase + term.rate * k;
    if (i == 0) argument -= 0.009173 * t2;  // the first also drifts with T²
    jde += term.coefficient * sinDeg(argument);
  }
  return toUniversalTime(jde);
}

int easternStandardDay(double julianDayUt) {
  const double local = julianDayUt - 5.0 / 24.0;
  return static_cast<int>(std::floor(local - kJulianDayOfDayOne)) + 1;
}

std::vector<int> fullMoonDaysBetween(int first, int last) {
  // A full moon falls within a day of its mean date, half a lunation after
  // the mean new moon; the new moon of 6 January 2000 begins lunation 0.
  // The full moon of the lunation before the one under way on `first` falls
  // 13 days before it at the latest, so the walk starts with that one's.
  constexpr double kMeanLunation = 29.530588861;
  const int reference = dayNumber(2000, 1, 6);
  int lunation =
      static_cast<int>(std::floor((first - reference) / kMeanLunation));
  std::vector<int> days;
  for (;; ++lunation) {
    const int day = easternStandardDay(fullMoonInstant(lunation));
    if (day > last) break;
    if (day >= first) days.push_back(day);
  }
  return days;
}

std::vector<int> fullMoonDays(int year) {
  const int first = dayNumber(year, 1, 1);
  const int last = dayNumber(year, 12, 31);
  // Start a little before the year's first full moon and walk on.
  int lunation = static_cast<int>(std::floor((year - 2000) * 12.3685)) - 2;
  std::vector<int> days;
  for (;; ++lunation) {
    const int day = easternStandardDay(fullMoonInstant(lunation));
    if (day > last) break;
    if (day >= first) days.push_back(day);
  }
  return days;
}

}  // namespace kalendo

// kallist's work: the occasions of a year, or what kalendo would do on each
// of its dates, as text for the operator.
#ifndef KALENDO_KALLIST_LISTING_H_
#define KALENDO_KALLIST_LISTING_H_

#include <string>
#include <vector>

namespace kalendo {

struct ListingRequest {
  enum class Mode { kOccasions, kDays, kHelp, kVersion };
  Mode mode = Mode::kOccasions;
  int year = 0;
};

// The usage line, without a line end.
extern const char kListingUsage[];

// Parses the arguments that follow the program name: an optional --days, an
// optional year from 1 to 9999 (`thisYear` when none is given), or --help or
// --version, which wins over anything else, the first of them if both are
// given. False, with a one-line reason in `error`, for any other argument.
bool parseListingArguments(const std::vector<std::string>& arguments,
                           int thisYear, ListingRequest* request,
                           std::string* error);

// One line for each date of the year that shows an occasion screen:
// "YYYY-MM-DD  CODE  name". When `screenDirectory` is given, a line whose
// screen (occasionScreenPath, daily/configuration.h) is missing ends with "(no
// screen file)", and one whose screen is there but cannot be read as a file (a
// folder, a FIFO, no read permission) with
// "(screen not readable)".
std::string listOccasions(int year, const std::string* screenDirectory);

// One line for every date of the year, tab-separated: the date, the code or
// "-", the number of days or "-", the title without its centring spaces or
// "-".
std::string listDays(int year);

}  // namespace kalendo

#endif  // KALENDO_KALLIST_LISTING_H_

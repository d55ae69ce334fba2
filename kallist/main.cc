// kallist: lists a year's occasions, or what kalendo does on each of its
// dates, so that the operator can prepare screens before the day.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "daily/configuration.h"
#include "kallist/listing.h"
#include "platform/clock.h"

namespace {

constexpr char kHelp[] =
    "Without --days, lists each date of YEAR (default: this year) that has an\n"
    "occasion screen: the date, the code and the occasion. When KALENDO.CFG "
    "is\n"
    "in the current directory, an occasion whose screen file is missing from\n"
    "the screen directory is marked.\n"
    "With --days, prints every date of YEAR with what kalendo does on it, one\n"
    "line a date, tab-separated: date, code or -, days or -, title or -.\n";

int thisYear() { return static_cast<int>(kalendo::localToday().year()); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  kalendo::ListingRequest request;
  std::string error;
  if (!kalendo::parseListingArguments(arguments, thisYear(), &request,
                                      &error)) {
    std::fprintf(stderr, "kallist: %s; %s\n", error.c_str(),
                 kalendo::kListingUsage);
    return 2;
  }
  switch (request.mode) {
    case kalendo::ListingRequest::Mode::kHelp:
      std::printf("%s\n%s", kalendo::kListingUsage, kHelp);
      return 0;
    case kalendo::ListingRequest::Mode::kDays:
      std::fputs(kalendo::listDays(request.year).c_str(), stdout);
      return 0;
    case kalendo::ListingRequest::Mode::kOccasions:
      break;
  }
  std::error_code missing;
  if (!std::filesystem::exists(kalendo::kConfigurationFileName, missing)) {
    std::fputs(kalendo::listOccasions(request.year, nullptr).c_str(), stdout);
    return 0;
  }
  kalendo::Configuration configuration;
  if (!kalendo::readConfiguration(kalendo::kConfigurationFileName,
                                  &configuration, &error)) {
    std::fprintf(stderr, "kallist: %s\n", error.c_str());
    return 1;
  }
  std::fputs(
      kalendo::listOccasions(request.year, &configuration.screenDirectory)
          .c_str(),
      stdout);
  return 0;
}

#include "kallist/listing.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "daily/configuration.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/quoting.h"

namespace kalendo {
namespace {

constexpr char kMissingMark[] = "  (no screen file)";
constexpr char kUnreadableMark[] = "  (screen not readable)";

bool parseYear(const std::string& text, int* year) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return false;
  *year = value;
  return true;
}

std::string_view trimmed(std::string_view title) {
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  return title;
}

// The mark for an occasion whose screens kalendo could not copy, or that
// has more than one screen to pick from; empty for one good screen. A
// folder, a FIFO or a file without read permission is there but no screen.
std::string screensMark(const std::vector<std::string>& screens) {
  if (screens.empty()) return kMissingMark;
  for (const std::string& path : screens) {
    if (!isReadableFile(path)) return kUnreadableMark;
  }
  if (screens.size() == 1) return "";
  return "  (" + std::to_string(screens.size()) + " screens)";
}

// The longest occasion name, so that the marks line up.
std::size_t longestName(const OccasionCalendar& calendar) {
  std::size_t longest = 0;
  for (const OccasionList& list : calendar.lists()) {
    for (const OccasionRule& rule : list.rules) {
      longest = std::max(longest, rule.name.size());
    }
  }
  return longest;
}

// Calls `visit(month, day, outcome)` for every date of the year in order.
template <typename Visit>
void forEachDate(const OccasionCalendar& calendar, int year, Visit visit) {
  const std::vector<std::optional<CalendarOutcome>> outcomes =
      calendar.yearOutcomes(year);
  std::size_t index = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= daysInMonth(year, month); ++day) {
      visit(month, day, outcomes[index++]);
    }
  }
}

}  // namespace

const char kListingUsage[] =
    "usage: kallist [--days] [YEAR] | --occasions | --help | --version";

bool parseListingArguments(const std::vector<std::string>& arguments,
                           int thisYear, ListingRequest* request,
                           std::string* error) {
  ListingRequest result;
  bool haveYear = false;
  for (const std::string& argument : arguments) {
    const StandardOption option = standardOption(argument);
    if (option == StandardOption::kNone) continue;
    request->mode = option == StandardOption::kHelp
                        ? ListingRequest::Mode::kHelp
                        : ListingRequest::Mode::kVersion;
    request->year = thisYear;
    return true;
  }
  for (const std::string& argument : arguments) {
    if (argument == "--occasions") {
      if (arguments.size() != 1) {
        *error = "--occasions takes no other argument";
        return false;
      }
      result.mode = ListingRequest::Mode::kLists;
    } else if (argument == "--days") {
      if (result.mode == ListingRequest::Mode::kDays) {
        *error = "--days given twice";
        return false;
      }
      result.mode = ListingRequest::Mode::kDays;
    } else if (!argument.empty() && argument[0] == '-') {
      *error = "unknown option " + quoteForMessage(argument);
      return false;
    } else if (haveYear) {
      *error = "more than one year (" + quoteForMessage(argument) + ")";
      return false;
    } else if (!parseYear(argument, &result.year)) {
      *error = "not a year from 1 to 9999: " + quoteForMessage(argument);
      return false;
    } else {
      haveYear = true;
    }
  }
  if (!haveYear) result.year = thisYear;
  *request = result;
  return true;
}

std::string listOccasions(const OccasionCalendar& calendar, int year,
                          const std::string* screenDirectory,
                          std::string_view screenExtension) {
  const std::size_t nameWidth = longestName(calendar);
  std::string text;
  forEachDate(
      calendar, year,
      [&](int month, int day, const std::optional<CalendarOutcome>& outcome) {
        const ScreenCode* code =
            outcome ? std::get_if<ScreenCode>(&*outcome) : nullptr;
        if (code == nullptr) return;
        const std::string_view name = calendar.occasionName(*code, year);
        std::string line = isoDate(year, month, day) + "  " +
                           std::string(*code) + "  " + std::string(name);
        const std::string mark =
            screenDirectory != nullptr
                ? screensMark(existingOccasionScreens(*screenDirectory, *code,
                                                      screenExtension))
                : "";
        if (!mark.empty()) {
          line.resize(line.size() + nameWidth - name.size(), ' ');
          line += mark;
        }
        text += line + "\n";
      });
  return text;
}

std::string listDays(const OccasionCalendar& calendar, int year) {
  std::string text;
  forEachDate(
      calendar, year,
      [&](int month, int day, const std::optional<CalendarOutcome>& outcome) {
        text += isoDate(year, month, day);
        if (!outcome) {
          text += "\t-\t-\t-\n";
        } else if (const ScreenCode* code =
                       std::get_if<ScreenCode>(&*outcome)) {
          // Appended piece by piece: GCC 12 warns falsely on "literal" +
          // string.
          text += '\t';
          text += *code;
          text += "\t-\t-\n";
        } else {
          const Countdown& countdown = std::get<Countdown>(*outcome);
          text += "\t-\t";
          text += std::to_string(countdown.days);
          text += '\t';
          text += trimmed(countdown.title);
          text += '\n';
        }
      });
  return text;
}

std::string listOccasionLists(const OccasionCalendar& calendar) {
  std::string text;
  for (const OccasionList& list : calendar.lists()) {
    if (!text.empty()) text += "\n";
    text += "# occasions = " + list.source + "\n";
    text += formatOccasionList(list);
  }
  return text;
}

}  // namespace kalendo

#include "calendar/occasion_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "calendar/calendar_date.h"
#include "text/lines.h"

namespace kalendo {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "sunday",   "monday", "tuesday", "wednesday",
    "thursday", "friday", "saturday"};
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct HebrewName {
  std::string_view name;  // lower case; "adar i" is two words
  HebrewMonth month;
};
constexpr HebrewName kHebrewNames[] = {
    {"tishri", kTishri},      {"tishrei", kTishri},
    {"heshvan", kHeshvan},    {"cheshvan", kHeshvan},
    {"marheshvan", kHeshvan}, {"kislev", kKislev},
    {"tevet", kTevet},        {"teveth", kTevet},
    {"shevat", kShevat},      {"shvat", kShevat},
    {"adar", kAdar},          {"adar i", kAdarI},
    {"adar ii", kAdar},       {"nisan", kNisan},
    {"iyar", kIyar},          {"iyyar", kIyar},
    {"sivan", kSivan},        {"tammuz", kTammuz},
    {"tamuz", kTammuz},       {"av", kAv},
    {"elul", kElul},
};

// The months that always or sometimes have a 30th day.
bool hebrewMonthMayHave30(int month) {
  return month == kTishri || month == kHeshvan || month == kKislev ||
         month == kShevat || month == kAdarI || month == kNisan ||
         month == kSivan || month == kAv;
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// A month by its full English name or its first three letters, in any case.
std::optional<int> findMonth(std::string_view word) {
  const std::string wanted = lower(word);
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (wanted == kMonthNames[i] ||
        (wanted.size() == 3 && kMonthNames[i].substr(0, 3) == wanted)) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

std::optional<int> findWeekday(std::string_view word) {
  const std::string wanted = lower(word);
  for (std::size_t i = 0; i < kWeekdayNames.size(); ++i) {
    if (wanted == kWeekdayNames[i] ||
        (wanted.size() == 3 && kWeekdayNames[i].substr(0, 3) == wanted)) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

std::optional<HebrewMonth> findHebrewMonth(std::string_view words) {
  const std::string wanted = lower(words);
  for (const HebrewName& name : kHebrewNames) {
    if (name.name == wanted) return name.month;
  }
  return std::nullopt;
}

// 1st to 5th (or first to fifth); 0 for "last".
std::optional<int> findOrdinal(std::string_view word) {
  constexpr std::array<std::string_view, 6> kShort = {"last", "1st", "2nd",
                                                      "3rd",  "4th", "5th"};
  constexpr std::array<std::string_view, 6> kLong = {
      "last", "first", "second", "third", "fourth", "fifth"};
  const std::string wanted = lower(word);
  for (std::size_t i = 0; i < kShort.size(); ++i) {
    if (wanted == kShort[i] || wanted == kLong[i]) return static_cast<int>(i);
  }
  return std::nullopt;
}

// A whole number of at most `maxDigits` digits, with no sign.
std::optional<int> parseNumber(std::string_view word, std::size_t maxDigits) {
  if (word.empty() || word.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> result;
  result.reserve(8);  // a rule's words, most often, in one allocation
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at])) ++at;
    if (at > start) result.push_back(text.substr(start, at - start));
  }
  return result;
}

std::string joined(const std::vector<std::string_view>& parts) {
  std::string text;
  for (std::string_view part : parts) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// Lines hold no control bytes by the time a word is quoted; a long word is
// cut so that the message stays short. Appended piece by piece: GCC 12 warns
// falsely on "literal" + string.
std::string quoted(std::string_view word) {
  constexpr std::size_t kLongest = 40;
  std::string text(1, '"');
  text += word.substr(0, kLongest);
  if (word.size() > kLongest) text += "...";
  text += '"';
  return text;
}

bool isCodeCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The centring of the classic titles: the odd space goes to the right.
std::string centred(std::string_view text) {
  const std::size_t spaces = kHolidayTitleWidth - text.size();
  return std::string(spaces / 2, ' ') + std::string(text) +
         std::string(spaces - spaces / 2, ' ');
}

class LineParser {
 public:
  explicit LineParser(OccasionRule* rule) : rule_(rule) {}

  // False, with one reason in `error`, for a line that is not a rule.
  bool parse(std::string_view line, std::string* error) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return fail("expected CODE WHEN = Name, found no \"=\"", error);
    }
    std::vector<std::string_view> left = words(line.substr(0, equals));
    if (left.empty()) return fail("no code before \"=\"", error);
    if (!parseCode(left.front(), error)) return false;
    left.erase(left.begin());
    if (left.empty()) {
      return fail("no date between the code and \"=\"", error);
    }
    rule_->whenText = joined(left);
    if (!parseWhen(left, error)) return false;
    return parseRight(line.substr(equals + 1), error);
  }

 private:
  static bool fail(const std::string& reason, std::string* error) {
    *error = reason;
    return false;
  }

  bool parseCode(std::string_view code, std::string* error) {
    if (code.size() > 8 ||
        !std::all_of(code.begin(), code.end(), isCodeCharacter)) {
      return fail("bad code " + quoted(code) +
                      " (one to eight upper-case letters or digits)",
                  error);
    }
    rule_->code = std::string(code);
    return true;
  }

  // Takes the words apart as it reads them.
  bool parseWhen(std::vector<std::string_view>& when, std::string* error) {
    OccasionWhen& result = rule_->when;
    // Year bounds stand last, as pairs.
    while (when.size() >= 2) {
      const std::string keyword = lower(when[when.size() - 2]);
      if (keyword != "from" && keyword != "until" && keyword != "in") break;
      const std::string_view yearWord = when.back();
      const std::optional<int> year = parseNumber(yearWord, 4);
      if (!year || *year < kFirstRuleYear) {
        return fail("bad year " + quoted(yearWord) + " after \"" + keyword +
                        "\" (1 to 9999)",
                    error);
      }
      if (keyword != "until")
        result.fromYear = std::max(result.fromYear, *year);
      if (keyword != "from")
        result.untilYear = std::min(result.untilYear, *year);
      when.resize(when.size() - 2);
    }
    if (result.fromYear > result.untilYear) {
      return fail("the year bounds leave no year", error);
    }
    // Then the offsets in days, applied in the order written.
    std::vector<DateShift> offsets;
    while (!when.empty() &&
           (when.back().front() == '+' || when.back().front() == '-')) {
      const std::string_view word = when.back();
      const std::optional<int> days = parseNumber(word.substr(1), 3);
      if (!days) {
        return fail(
            "bad offset " + quoted(word) + " (+N or -N days, N below 1000)",
            error);
      }
      offsets.insert(offsets.begin(),
                     DateShift{DateShift::Kind::kDays,
                               word.front() == '-' ? -*days : *days});
      when.pop_back();
    }
    // Then "WEEKDAY after" or "WEEKDAY before" in front, the innermost last.
    std::vector<DateShift> steps;
    while (when.size() >= 3) {
      const std::string relation = lower(when[1]);
      if (relation != "after" && relation != "before") break;
      const std::optional<int> weekday = findWeekday(when[0]);
      if (!weekday) {
        return fail("unknown weekday " + quoted(when[0]) + " before \"" +
                        relation + "\"",
                    error);
      }
      steps.insert(
          steps.begin(),
          DateShift{relation == "after" ? DateShift::Kind::kWeekdayAfter
                                        : DateShift::Kind::kWeekdayBefore,
                    *weekday});
      when.erase(when.begin(), when.begin() + 2);
    }
    if (when.empty()) return fail("no date before the offsets", error);
    if (!parseBase(when, error)) return false;
    result.shifts = steps;
    result.shifts.insert(result.shifts.end(), offsets.begin(), offsets.end());
    return true;
  }

  bool parseBase(const std::vector<std::string_view>& when,
                 std::string* error) {
    OccasionWhen& result = rule_->when;
    const std::string all = lower(joined(when));
    if (all == "easter") {
      result.base = DateBase::kEaster;
      return true;
    }
    if (all == "full moon") {
      result.base = DateBase::kFullMoon;
      return true;
    }
    if (all == "dst start") {
      result.base = DateBase::kDaylightStart;
      return true;
    }
    if (all == "dst end") {
      result.base = DateBase::kDaylightEnd;
      return true;
    }
    if (when.size() == 2 &&
        (lower(when[1]) == "equinox" || lower(when[1]) == "solstice")) {
      const std::optional<int> month = findMonth(when[0]);
      const bool equinox = lower(when[1]) == "equinox";
      if (month == 3 && equinox) {
        result.season = Season::kMarchEquinox;
      } else if (month == 6 && !equinox) {
        result.season = Season::kJuneSolstice;
      } else if (month == 9 && equinox) {
        result.season = Season::kSeptemberEquinox;
      } else if (month == 12 && !equinox) {
        result.season = Season::kDecemberSolstice;
      } else {
        return fail("no " + lower(when[1]) + " in " + quoted(when[0]) +
                        " (March or September equinox, June or December "
                        "solstice)",
                    error);
      }
      result.base = DateBase::kSeason;
      return true;
    }
    // MONTH DAY, or WEEKDAY DAY.
    if (when.size() == 2 && parseNumber(when[1], 2)) {
      const int day = *parseNumber(when[1], 2);
      if (const std::optional<int> weekday = findWeekday(when[0])) {
        if (day < 1 || day > 31) {
          return fail("no day " + std::string(when[1]) + " in any month",
                      error);
        }
        result.base = DateBase::kWeekdayOnDay;
        result.weekday = *weekday;
        result.day = day;
        return true;
      }
      const std::optional<int> month = findMonth(when[0]);
      if (!month) return fail("unknown month " + quoted(when[0]), error);
      constexpr int kLongest[] = {31, 29, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
      if (day < 1 || day > kLongest[*month - 1]) {
        return fail("no day " + std::string(when[1]) + " in " +
                        std::string(kMonthAbbreviations[*month - 1]),
                    error);
      }
      result.base = DateBase::kFixed;
      result.month = *month;
      result.day = day;
      return true;
    }
    // DAY HEBREW-MONTH.
    if ((when.size() == 2 || when.size() == 3) && parseNumber(when[0], 2)) {
      const int day = *parseNumber(when[0], 2);
      std::vector<std::string_view> monthWords(when.begin() + 1, when.end());
      const std::optional<HebrewMonth> month =
          findHebrewMonth(joined(monthWords));
      if (!month) {
        if (when.size() == 2 && findMonth(when[1])) {
          return fail("write the month first: \"" + std::string(when[1]) + " " +
                          std::string(when[0]) + "\"",
                      error);
        }
        return fail("unknown Hebrew month " + quoted(joined(monthWords)),
                    error);
      }
      if (day < 1 || day > 30 || (day == 30 && !hebrewMonthMayHave30(*month))) {
        return fail("no day " + std::string(when[0]) + " in " +
                        quoted(joined(monthWords)),
                    error);
      }
      result.base = DateBase::kHebrew;
      result.month = *month;
      result.day = day;
      return true;
    }
    // ORDINAL WEEKDAY MONTH.
    if (when.size() == 3) {
      if (const std::optional<int> nth = findOrdinal(when[0])) {
        const std::optional<int> weekday = findWeekday(when[1]);
        if (!weekday) return fail("unknown weekday " + quoted(when[1]), error);
        const std::optional<int> month = findMonth(when[2]);
        if (!month) return fail("unknown month " + quoted(when[2]), error);
        result.base = DateBase::kNthWeekday;
        result.nth = *nth;
        result.weekday = *weekday;
        result.month = *month;
        return true;
      }
    }
    if (when.size() == 2 && !findMonth(when[0]) && !findWeekday(when[0]) &&
        parseNumber(when[1], 4)) {
      return fail("unknown month " + quoted(when[0]), error);
    }
    return fail("cannot read the date " + quoted(joined(when)), error);
  }

  // "Name", or "Name -> title", or "Name -> title [in MONTH-MONTH]".
  bool parseRight(std::string_view right, std::string* error) {
    const std::size_t arrow = right.find("->");
    const std::string_view name = trim(right.substr(0, arrow));
    if (name.empty()) return fail("no name after \"=\"", error);
    rule_->name = std::string(name);
    if (arrow == std::string_view::npos) return true;
    std::string_view title = trim(right.substr(arrow + 2));
    if (!title.empty() && title.back() == ']') {
      const std::size_t open = title.rfind('[');
      if (open == std::string_view::npos) {
        return fail("\"]\" without \"[\" after the title", error);
      }
      if (!parseMonths(title.substr(open + 1, title.size() - open - 2),
                       error)) {
        return false;
      }
      title = trim(title.substr(0, open));
    }
    if (title.empty()) return fail("no countdown title after \"->\"", error);
    if (title.size() > kHolidayTitleWidth) {
      return fail("countdown title " + quoted(title) + " is longer than 17 " +
                      "characters",
                  error);
    }
    for (char c : title) {
      if (c < ' ' || c > '~' || c == '[' || c == ']') {
        return fail("countdown title " + quoted(title) +
                        " holds a character other than printable ASCII "
                        "(or a bracket)",
                    error);
      }
    }
    rule_->title = centred(title);
    return true;
  }

  // "in MONTH" or "in MONTH-MONTH"; a range may run over the year's end.
  bool parseMonths(std::string_view clause, std::string* error) {
    const std::vector<std::string_view> parts = words(clause);
    if (parts.size() != 2 || lower(parts[0]) != "in") {
      return fail("expected [in MONTH] or [in MONTH-MONTH] after the title",
                  error);
    }
    const std::size_t dash = parts[1].find('-');
    const std::optional<int> first = findMonth(parts[1].substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos
                                        ? first
                                        : findMonth(parts[1].substr(dash + 1));
    if (!first || !last) {
      return fail("unknown month in " + quoted(parts[1]), error);
    }
    unsigned months = 0;
    for (int month = *first;; month = month % 12 + 1) {
      months |= 1u << (month - 1);
      if (month == *last) break;
    }
    rule_->countdownMonths = months;
    return true;
  }

  OccasionRule* rule_;
};

std::string monthsClause(unsigned months) {
  if (months == kEveryMonth) return "";
  // The first month of the run: one whose previous month is not in it.
  int first = 1;
  for (int month = 1; month <= 12; ++month) {
    const int previous = (month + 10) % 12 + 1;
    if ((months >> (month - 1) & 1) && !(months >> (previous - 1) & 1)) {
      first = month;
      break;
    }
  }
  int last = first;
  while ((months >> (last % 12) & 1) && last % 12 + 1 != first) {
    last = last % 12 + 1;
  }
  std::string clause(" [in ");
  clause += kMonthAbbreviations[first - 1];
  if (last != first) {
    clause += '-';
    clause += kMonthAbbreviations[last - 1];
  }
  clause += ']';
  return clause;
}

}  // namespace

bool parseOccasionList(std::string_view text, std::string_view source,
                       OccasionList* list, std::vector<std::string>* errors) {
  list->source = std::string(source);
  list->rules.clear();
  bool good = true;
  int lineNumber = 0;
  for (std::string_view line; takeLine(&text, &line);) {
    ++lineNumber;
    const std::string_view content = trim(line);
    if (content.empty() || content.front() == '#') continue;

    std::string error;
    const auto control =
        std::find_if(content.begin(), content.end(), [](char c) {
          return (static_cast<unsigned char>(c) < 0x20 && c != '\t') ||
                 c == 0x7f;
        });
    OccasionRule rule;
    rule.line = lineNumber;
    if (control != content.end()) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "\\x%02X",
                    static_cast<unsigned char>(*control));
      error = std::string("control character ") + byte + " in the line";
    } else if (LineParser(&rule).parse(content, &error)) {
      list->rules.push_back(std::move(rule));
      continue;
    }
    good = false;
    errors->push_back(std::string(source) + " line " +
                      std::to_string(lineNumber) + ": " + error);
  }
  return good;
}

std::string formatOccasionList(const OccasionList& list) {
  std::size_t codeWidth = 4;
  std::size_t whenWidth = 0;
  std::size_t nameWidth = 0;
  for (const OccasionRule& rule : list.rules) {
    codeWidth = std::max(codeWidth, rule.code.size());
    whenWidth = std::max(whenWidth, rule.whenText.size());
    if (!rule.title.empty()) nameWidth = std::max(nameWidth, rule.name.size());
  }
  std::string text;
  for (const OccasionRule& rule : list.rules) {
    std::string line = rule.code;
    line.resize(codeWidth + 2, ' ');
    line += rule.whenText;
    line.resize(codeWidth + 2 + whenWidth + 1, ' ');
    line += "= ";
    line += rule.name;
    if (!rule.title.empty()) {
      line.resize(codeWidth + 2 + whenWidth + 3 + nameWidth + 1, ' ');
      line += "-> ";
      line += trim(rule.title);
      line += monthsClause(rule.countdownMonths);
    }
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace kalendo

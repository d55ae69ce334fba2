#include "calendar/occasion_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "calendar/calendar_date.h"
#include "text/lines.h"
#include "text/utf8.h"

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

// The words of a line, as views into it.
using Words = std::span<const std::string_view>;

char lowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lowerChar(c);
  return result;
}

// True when `word` is `wanted` (lower case) in any case, with no copy.
bool isWord(std::string_view word, std::string_view wanted) {
  if (word.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lowerChar(word[i]) != wanted[i]) return false;
  }
  return true;
}

// `word` is `name` in any case, or its first three letters.
bool isNameOrAbbreviation(std::string_view word, std::string_view name) {
  return isWord(word, name) ||
         (word.size() == 3 && isWord(word, name.substr(0, 3)));
}

// A month by its full English name or its first three letters, in any case.
std::optional<int> findMonth(std::string_view word) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (isNameOrAbbreviation(word, kMonthNames[i])) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

std::optional<int> findWeekday(std::string_view word) {
  for (std::size_t i = 0; i < kWeekdayNames.size(); ++i) {
    if (isNameOrAbbreviation(word, kWeekdayNames[i])) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

// A Hebrew month named by one word or two ("adar i"), in any case.
std::optional<HebrewMonth> findHebrewMonth(Words words) {
  for (const HebrewName& name : kHebrewNames) {
    const std::size_t space = name.name.find(' ');
    const bool found = space == std::string_view::npos
                           ? words.size() == 1 && isWord(words[0], name.name)
                           : words.size() == 2 &&
                                 isWord(words[0], name.name.substr(0, space)) &&
                                 isWord(words[1], name.name.substr(space + 1));
    if (found) return name.month;
  }
  return std::nullopt;
}

// 1st to 5th (or first to fifth); 0 for "last".
std::optional<int> findOrdinal(std::string_view word) {
  constexpr std::array<std::string_view, 6> kShort = {"last", "1st", "2nd",
                                                      "3rd",  "4th", "5th"};
  constexpr std::array<std::string_view, 6> kLong = {
      "last", "first", "second", "third", "fourth", "fifth"};
  for (std::size_t i = 0; i < kShort.size(); ++i) {
    if (isWord(word, kShort[i]) || isWord(word, kLong[i])) {
      return static_cast<int>(i);
    }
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

// The words of `text` into `result`, whose room is kept from line to line.
void splitWords(std::string_view text, std::vector<std::string_view>* result) {
  result->clear();
  const char* at = text.data();
  const char* const end = at + text.size();
  // A byte above the space is no blank: one comparison for most bytes.
  const auto blank = [](char c) {
    return static_cast<unsigned char>(c) <= ' ' && isBlank(c);
  };
  while (at != end) {
    if (blank(*at)) {
      ++at;
      continue;
    }
    const char* const start = at;
    while (at != end && !blank(*at)) ++at;
    result->emplace_back(start, static_cast<std::size_t>(at - start));
  }
}

// The words with one space between each two, in one allocation at most.
void joinInto(Words parts, std::string* text) {
  std::size_t size = parts.empty() ? 0 : parts.size() - 1;
  for (std::string_view part : parts) size += part.size();
  text->clear();
  text->reserve(size);
  for (std::string_view part : parts) {
    if (!text->empty()) *text += ' ';
    *text += part;
  }
}

std::string joined(Words parts) {
  std::string text;
  joinInto(parts, &text);
  return text;
}

// Lines hold no control bytes by the time a word is quoted, but may hold
// bytes that are not UTF-8 or characters that show nothing, which are shown
// as escapes; a long word is cut so that the message stays short. Appended
// piece by piece: GCC 12 warns falsely on "literal" + string.
std::string quoted(std::string_view word) {
  constexpr std::size_t kLongest = 40;
  std::string text(1, '"');
  text += visibleText(cutAtCharacter(word, kLongest));
  if (word.size() > kLongest) text += "...";
  text += '"';
  return text;
}

bool isCodeCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The centring of the classic titles, in `length` characters of UTF-8: the
// odd space goes to the right. A longer title stays as it is.
std::string centred(std::string_view text, std::size_t length) {
  if (length >= kHolidayTitleWidth) return std::string(text);
  const std::size_t spaces = kHolidayTitleWidth - length;
  std::string result(spaces / 2, ' ');
  result += text;
  result.append(spaces - spaces / 2, ' ');
  return result;
}

class LineParser {
 public:
  // `words` is room for a line's words, kept from line to line; `earlier`
  // are the rules listed before this line, whose codes a move may name.
  LineParser(OccasionRule* rule, std::vector<std::string_view>* words,
             std::span<const OccasionRule> earlier)
      : rule_(rule), words_(words), earlier_(earlier) {}

  // False, with one reason in `error`, for a line that is not a rule.
  bool parse(std::string_view line, std::string* error) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return fail("expected CODE WHEN = Name, found no \"=\"", error);
    }
    splitWords(line.substr(0, equals), words_);
    Words left(*words_);
    if (left.empty()) return fail("no code before \"=\"", error);
    if (!parseCode(left.front(), error)) return false;
    left = left.subspan(1);
    if (left.empty()) {
      return fail("no date between the code and \"=\"", error);
    }
    joinInto(left, &rule_->whenText);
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
    rule_->code.assign(code);
    return true;
  }

  // Takes the words apart as it reads them.
  bool parseWhen(Words when, std::string* error) {
    OccasionWhen& result = rule_->when;
    // Year bounds stand last, as pairs.
    while (when.size() >= 2) {
      const std::string_view word = when[when.size() - 2];
      std::string_view keyword;
      if (isWord(word, "from")) {
        keyword = "from";
      } else if (isWord(word, "until")) {
        keyword = "until";
      } else if (isWord(word, "in")) {
        keyword = "in";
      } else {
        break;
      }
      const std::string_view yearWord = when.back();
      const std::optional<int> year = parseNumber(yearWord, 4);
      if (!year || *year < kFirstRuleYear) {
        return fail("bad year " + quoted(yearWord) + " after \"" +
                        std::string(keyword) + "\" (1 to 9999)",
                    error);
      }
      if (keyword != "until")
        result.fromYear = std::max(result.fromYear, *year);
      if (keyword != "from")
        result.untilYear = std::min(result.untilYear, *year);
      when = when.first(when.size() - 2);
    }
    if (result.fromYear > result.untilYear) {
      return fail("the year bounds leave no year", error);
    }
    // Then a move, after the offsets.
    for (std::size_t at = 0; at < when.size(); ++at) {
      const bool moved = isWord(when[at], "moved");
      if (!moved && !isWord(when[at], "substitute")) continue;
      if (at == 0) {
        return fail("no date before \"" + lower(when[at]) + "\"", error);
      }
      if (!parseMove(when.subspan(at + 1), moved, error)) return false;
      when = when.first(at);
      break;
    }
    // Then the offsets in days, applied in the order written: checked from
    // the last, kept in `offsets`.
    std::size_t firstOffset = when.size();
    while (firstOffset > 0 && (when[firstOffset - 1].front() == '+' ||
                               when[firstOffset - 1].front() == '-')) {
      const std::string_view word = when[firstOffset - 1];
      if (!parseNumber(word.substr(1), 3)) {
        return fail(
            "bad offset " + quoted(word) + " (+N or -N days, N below 1000)",
            error);
      }
      --firstOffset;
    }
    const Words offsets = when.subspan(firstOffset);
    when = when.first(firstOffset);
    // Then "WEEKDAY after" or "WEEKDAY before" in front, the innermost last.
    std::vector<DateShift>& shifts = result.shifts;
    shifts.clear();
    while (when.size() >= 3) {
      const bool after = isWord(when[1], "after");
      if (!after && !isWord(when[1], "before")) break;
      const std::optional<int> weekday = findWeekday(when[0]);
      if (!weekday) {
        return fail("unknown weekday " + quoted(when[0]) + " before \"" +
                        (after ? "after" : "before") + "\"",
                    error);
      }
      shifts.push_back(DateShift{after ? DateShift::Kind::kWeekdayAfter
                                       : DateShift::Kind::kWeekdayBefore,
                                 *weekday});
      when = when.subspan(2);
    }
    std::reverse(shifts.begin(), shifts.end());
    if (when.empty()) return fail("no date before the offsets", error);
    if (!parseBase(when, error)) return false;
    int reach = 7 * static_cast<int>(shifts.size());
    for (std::string_view word : offsets) {
      const int days = *parseNumber(word.substr(1), 3);
      shifts.push_back(DateShift{DateShift::Kind::kDays,
                                 word.front() == '-' ? -days : days});
      reach += days;
    }
    // So that a date is found from a few years around the one asked about.
    if (reach >= kLongestShift) {
      return fail("the offsets and weekday steps of " +
                      quoted(rule_->whenText) + " move its dates up to " +
                      std::to_string(reach) +
                      " days (below 1000 together, a weekday step counting "
                      "as seven)",
                  error);
    }
    return true;
  }

  // After "moved" or "substitute": "on A B ... to next|previous day" or
  // "... to next|previous WEEKDAY", each of A B ... a weekday or the code of
  // a rule listed before.
  bool parseMove(Words clause, bool moved, std::string* error) {
    DateMove& move = rule_->when.move;
    move.kind = moved ? DateMove::Kind::kMoved : DateMove::Kind::kSubstitute;
    const std::string keyword = moved ? "moved" : "substitute";
    std::size_t to = 0;
    while (to < clause.size() && !isWord(clause[to], "to")) ++to;
    if (clause.empty() || !isWord(clause[0], "on") || to < 2 ||
        clause.size() != to + 3) {
      return fail("expected \"" + keyword +
                      " on WEEKDAY-OR-CODE... to next|previous day\" (or to "
                      "next|previous WEEKDAY)",
                  error);
    }
    for (std::string_view item : clause.subspan(1, to - 1)) {
      if (const std::optional<int> weekday = findWeekday(item)) {
        move.weekdays |= 1u << *weekday;
        continue;
      }
      bool found = false;
      for (const OccasionRule& rule : earlier_) {
        if (rule.code != item) continue;
        move.occasions.push_back(rule.when);
        found = true;
      }
      if (!found) {
        return fail(
            "no weekday and no occasion listed before it: " + quoted(item),
            error);
      }
    }
    const std::string_view direction = clause[to + 1];
    if (isWord(direction, "next")) {
      move.direction = 1;
    } else if (isWord(direction, "previous")) {
      move.direction = -1;
    } else {
      return fail("expected \"next\" or \"previous\" after \"to\", found " +
                      quoted(direction),
                  error);
    }
    const std::string_view target = clause[to + 2];
    if (const std::optional<int> weekday = findWeekday(target)) {
      move.toWeekday = *weekday;
    } else if (!isWord(target, "day")) {
      return fail("expected \"day\" or a weekday, found " + quoted(target),
                  error);
    }
    const unsigned allowed = move.toWeekday < 0 ? 0x7F : 1u << move.toWeekday;
    if ((allowed & ~move.weekdays) == 0) {
      return fail("the move leaves no day to move to", error);
    }
    return true;
  }

  // MONTH DAY into `month` and `day`, for the forms that name a date.
  bool parseMonthDay(std::string_view monthWord, std::string_view dayWord,
                     int* month, int* day, std::string* error) {
    const std::optional<int> found = findMonth(monthWord);
    if (!found) return fail("unknown month " + quoted(monthWord), error);
    const std::optional<int> number = parseNumber(dayWord, 2);
    constexpr int kLongest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!number || *number < 1 || *number > kLongest[*found - 1]) {
      return fail("no day " + std::string(dayWord) + " in " +
                      std::string(kMonthAbbreviations[*found - 1]),
                  error);
    }
    *month = *found;
    *day = *number;
    return true;
  }

  bool parseBase(Words when, std::string* error) {
    OccasionWhen& result = rule_->when;
    if (when.size() == 1 && isWord(when[0], "easter")) {
      result.base = DateBase::kEaster;
      return true;
    }
    if (when.size() == 2 && isWord(when[0], "orthodox") &&
        isWord(when[1], "easter")) {
      result.base = DateBase::kOrthodoxEaster;
      return true;
    }
    if (when.size() == 1 && isWord(when[0], "table")) {
      result.base = DateBase::kTable;
      return true;
    }
    if (when.size() == 3 && isWord(when[0], "julian")) {
      result.base = DateBase::kJulian;
      return parseMonthDay(when[1], when[2], &result.month, &result.day, error);
    }
    // WEEKDAY between MONTH DAY and MONTH DAY.
    if (when.size() == 7 && isWord(when[1], "between") &&
        isWord(when[4], "and")) {
      const std::optional<int> weekday = findWeekday(when[0]);
      if (!weekday) return fail("unknown weekday " + quoted(when[0]), error);
      if (!parseMonthDay(when[2], when[3], &result.month, &result.day, error) ||
          !parseMonthDay(when[5], when[6], &result.endMonth, &result.endDay,
                         error)) {
        return false;
      }
      // A window from or to a day that most years lack would change its
      // length from year to year.
      if ((result.month == 2 && result.day == 29) ||
          (result.endMonth == 2 && result.endDay == 29)) {
        return fail("a window cannot begin or end on Feb 29", error);
      }
      result.base = DateBase::kWeekdayBetween;
      result.weekday = *weekday;
      return true;
    }
    if (when.size() == 2 && isWord(when[0], "full") &&
        isWord(when[1], "moon")) {
      result.base = DateBase::kFullMoon;
      return true;
    }
    if (when.size() == 2 && isWord(when[0], "dst") &&
        isWord(when[1], "start")) {
      result.base = DateBase::kDaylightStart;
      return true;
    }
    if (when.size() == 2 && isWord(when[0], "dst") && isWord(when[1], "end")) {
      result.base = DateBase::kDaylightEnd;
      return true;
    }
    if (when.size() == 2 &&
        (isWord(when[1], "equinox") || isWord(when[1], "solstice"))) {
      const std::optional<int> month = findMonth(when[0]);
      const bool equinox = isWord(when[1], "equinox");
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
      result.base = DateBase::kFixed;
      return parseMonthDay(when[0], when[1], &result.month, &result.day, error);
    }
    // DAY HEBREW-MONTH.
    if ((when.size() == 2 || when.size() == 3) && parseNumber(when[0], 2)) {
      const int day = *parseNumber(when[0], 2);
      const Words monthWords = when.subspan(1);
      const std::optional<HebrewMonth> month = findHebrewMonth(monthWords);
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
    rule_->name.assign(name);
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
    const std::optional<std::size_t> length = utf8Characters(title);
    if (!length) {
      // Not quoted: the bytes would reach the terminal as they are.
      return fail("countdown title holds bytes that are not UTF-8", error);
    }
    if (*length > kLongestHolidayTitle) {
      return fail("countdown title " + quoted(title) + " is longer than " +
                      std::to_string(kLongestHolidayTitle) + " characters",
                  error);
    }
    for (const char c : title) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F || c == '[' || c == ']') {
        return fail("countdown title " + quoted(title) +
                        " holds a control character (or a bracket)",
                    error);
      }
    }
    rule_->title = centred(title, *length);
    return true;
  }

  // "in MONTH" or "in MONTH-MONTH"; a range may run over the year's end.
  bool parseMonths(std::string_view clause, std::string* error) {
    std::vector<std::string_view> parts;
    splitWords(clause, &parts);
    if (parts.size() != 2 || !isWord(parts[0], "in")) {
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
  std::vector<std::string_view>* words_;
  std::span<const OccasionRule> earlier_;
};

// The lines after a `table` rule: `YEAR MONTH DAY`, one date a line in date
// order, then `until YEAR`, the last year the table covers.
class TableReader {
 public:
  explicit TableReader(OccasionWhen* when) : when_(when) {}

  // False, with the reason in `error`, for a line that is neither;
  // `ended` is set by the `until` line.
  bool read(std::string_view line, std::vector<std::string_view>* words,
            bool* ended, std::string* error) {
    splitWords(line, words);
    const Words parts(*words);
    std::vector<CivilDate>& rows = when_->table;
    if (parts.size() == 2 && isWord(parts[0], "until")) {
      *ended = true;
      const std::optional<int> year = parseNumber(parts[1], 4);
      if (!year || rows.empty() || *year < rows.back().year) {
        *error = "bad end of the table " + quoted(joined(parts)) +
                 " (until a year no earlier than its last row)" +
                 (rows.empty() ? ", or a table without rows" : "");
        return false;
      }
      when_->fromYear = std::max(when_->fromYear, rows.front().year);
      when_->untilYear = std::min(when_->untilYear, *year);
      if (when_->fromYear > when_->untilYear) {
        *error = "the year bounds leave no year of the table";
        return false;
      }
      return true;
    }
    const std::optional<int> year =
        parts.size() == 3 ? parseNumber(parts[0], 4) : std::nullopt;
    const std::optional<int> month =
        parts.size() == 3 ? findMonth(parts[1]) : std::nullopt;
    const std::optional<int> day =
        parts.size() == 3 ? parseNumber(parts[2], 2) : std::nullopt;
    if (!year || *year < kFirstRuleYear || !month || !day || *day < 1 ||
        *day > daysInMonth(*year, *month)) {
      *error = "bad table row " + quoted(joined(parts)) +
               " (YEAR MONTH DAY, a date that exists, or until YEAR)";
      return false;
    }
    const CivilDate date{*year, *month, *day};
    if (!rows.empty() && dayNumber(date) <= dayNumber(rows.back())) {
      *error = "table row " + quoted(joined(parts)) +
               " is not after the row before it";
      return false;
    }
    rows.push_back(date);
    return true;
  }

 private:
  OccasionWhen* when_;
};

bool isControl(char c) {
  return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
}

// The first control byte of `text` other than a tab, or its end. Eight bytes
// at a time are passed over while none of them is below 0x20 or 0x7F.
std::string_view::iterator findControl(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    const std::uint64_t below = (bytes - kOnes * 0x20) & ~bytes & kHighs;
    const std::uint64_t deletes = bytes ^ (kOnes * 0x7f);
    const std::uint64_t is7F = (deletes - kOnes) & ~deletes & kHighs;
    if ((below | is7F) != 0) break;
  }
  return std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at),
                      text.end(), isControl);
}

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
  constexpr const char* kNoUntil =
      "the table has no \"until YEAR\" line after its rows";
  list->source = std::string(source);
  list->rules.clear();
  std::vector<std::string_view> words;
  words.reserve(16);
  bool good = true;
  int lineNumber = 0;
  const auto report = [&](int number, const std::string& error) {
    good = false;
    errors->push_back(std::string(source) + " line " + std::to_string(number) +
                      ": " + error);
  };
  // The table rule whose rows are being read, if any, and whether a row of
  // it was bad, which drops the rule at its end. A line with "=" is a rule,
  // and ends a table that has no "until" line.
  OccasionRule* table = nullptr;
  bool badTable = false;
  const auto endTable = [&] {
    if (badTable) list->rules.pop_back();
    table = nullptr;
    badTable = false;
  };
  for (std::string_view line; takeLine(&text, &line);) {
    ++lineNumber;
    const std::string_view content = trim(line);
    if (content.empty() || content.front() == '#') continue;
    if (table != nullptr && content.find('=') != std::string_view::npos) {
      report(table->line, kNoUntil);
      badTable = true;
      endTable();
    }

    std::string error;
    const auto control = findControl(content);
    if (control != content.end()) {
      error = "control character " +
              hexEscapes(std::string_view(&*control, 1)) + " in the line";
      if (table != nullptr) badTable = true;
    } else if (table != nullptr) {
      bool ended = false;
      const bool read =
          TableReader(&table->when).read(content, &words, &ended, &error);
      // The end of a table already found bad adds no message of its own.
      const bool quiet = ended && badTable;
      if (!read) badTable = true;
      if (ended) endTable();
      if (read || quiet) continue;
    } else {
      OccasionRule& rule = list->rules.emplace_back();
      rule.line = lineNumber;
      const std::span<const OccasionRule> earlier(list->rules.data(),
                                                  list->rules.size() - 1);
      if (LineParser(&rule, &words, earlier).parse(content, &error)) {
        if (rule.when.base == DateBase::kTable) table = &rule;
        continue;
      }
      list->rules.pop_back();
    }
    report(lineNumber, error);
  }
  if (table != nullptr) {
    report(table->line, kNoUntil);
    badTable = true;
    endTable();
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
    if (rule.when.base != DateBase::kTable) continue;
    for (const CivilDate& row : rule.when.table) {
      char date[24];
      std::snprintf(date, sizeof date, "  %04d %s %d\n", row.year,
                    std::string(kMonthAbbreviations[row.month - 1]).c_str(),
                    row.day);
      text += date;
    }
    text += "  until " + std::to_string(rule.when.untilYear) + "\n";
  }
  return text;
}

}  // namespace kalendo

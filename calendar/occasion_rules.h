// Occasion lists: the rule language in which the calendar's occasions are
// written, one occasion a line,
//   CODE  WHEN  = Name  -> countdown title [in MONTH-MONTH]
// and the rules it is read into. kalendo.occ(5) describes the language;
// occasion_year.h dates the rules for a year.
#ifndef KALENDO_CALENDAR_OCCASION_RULES_H_
#define KALENDO_CALENDAR_OCCASION_RULES_H_

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/astronomy.h"
#include "calendar/day_count.h"

namespace kalendo {

// What a rule's dates are found from, before its shifts.
enum class DateBase {
  kFixed,           // a month and day, every year (Feb 29 in leap years)
  kNthWeekday,      // the nth or last weekday of a month
  kWeekdayOnDay,    // a weekday on a day of any month (Fri 13)
  kEaster,          // Western Easter Sunday
  kHebrew,          // a day of a Hebrew month, its first full civil day
  kFullMoon,        // every full moon of the year
  kSeason,          // an equinox or solstice
  kDaylightStart,   // the day the clocks go forward
  kDaylightEnd,     // the day the clocks go back
  kOrthodoxEaster,  // Easter Sunday of the Julian computus, as a Gregorian date
  kJulian,          // a month and day of the Julian calendar, every year
  kWeekdayBetween,  // each given weekday from one date to another, inclusive
  kTable,           // the dates of a table, one row a line, set year by year
};

// The Hebrew months, numbered from Tishri. kAdarI exists only in leap
// years; kAdar is Adar in common years and Adar II in leap years.
enum HebrewMonth {
  kTishri = 1,
  kHeshvan,
  kKislev,
  kTevet,
  kShevat,
  kAdarI,
  kAdar,
  kNisan,
  kIyar,
  kSivan,
  kTammuz,
  kAv,
  kElul,
};

// A step from a date to another: a number of days, or the first given
// weekday strictly after or before it.
struct DateShift {
  enum class Kind { kDays, kWeekdayAfter, kWeekdayBefore };
  Kind kind;
  int value;  // days, or a weekday 0 (Sunday) to 6

  friend bool operator==(const DateShift&, const DateShift&) = default;
};

struct OccasionWhen;

// Moves a date that falls on one of the given weekdays, or on a date of one
// of the given occasions, to the nearest day after (or before) it that is
// none of them (and, when asked, is a given weekday). A moved rule keeps
// its other dates; a substitute rule has only the dates it moved.
struct DateMove {
  enum class Kind { kNone, kMoved, kSubstitute };
  Kind kind = Kind::kNone;
  unsigned weekdays = 0;  // bit w for weekday w, 0 (Sunday) to 6
  // The rules listed before it under the codes it names, as they were read.
  std::vector<OccasionWhen> occasions;
  int direction = 1;   // +1 to the next day, -1 to the previous one
  int toWeekday = -1;  // 0 to 6, or -1 for any day

  friend bool operator==(const DateMove&, const DateMove&) = default;
};

inline constexpr int kFirstRuleYear = 1;
inline constexpr int kLastRuleYear = 9999;

// The last year of a rule without one: it goes on past the calendar's years,
// where a countdown from the end of 9999 finds its target (New Year's Day of
// 10000).
inline constexpr int kNoLastYear = std::numeric_limits<int>::max();

// A date's offsets and weekday steps together move it by less than this
// many days (a weekday step counted as seven).
inline constexpr int kLongestShift = 1000;

// A rule's WHEN: its base, the shifts applied to each date of the base in
// order, and the years (of the resulting date) in which it holds.
struct OccasionWhen {
  DateBase base = DateBase::kFixed;
  int month = 0;     // kFixed, kNthWeekday; a HebrewMonth for kHebrew
  int day = 0;       // kFixed, kWeekdayOnDay, kHebrew
  int weekday = 0;   // kNthWeekday, kWeekdayOnDay: 0 (Sunday) to 6
  int nth = 0;       // kNthWeekday: 1 to 5, or 0 for the last
  int endMonth = 0;  // kWeekdayBetween: the window's last date; its first
  int endDay = 0;    // is `month` and `day`
  Season season = Season::kMarchEquinox;  // kSeason
  std::vector<CivilDate> table;           // kTable, in date order
  std::vector<DateShift> shifts;
  DateMove move;  // applied after the shifts
  int fromYear = kFirstRuleYear;
  int untilYear = kNoLastYear;

  friend bool operator==(const OccasionWhen&, const OccasionWhen&) = default;
};

// Bit m-1 stands for month m.
inline constexpr unsigned kEveryMonth = 0xFFF;

// One line of an occasion list.
struct OccasionRule {
  std::string code;  // one to eight upper-case letters or digits
  OccasionWhen when;
  std::string whenText;  // WHEN as written, blanks squeezed to one space
  std::string name;      // what kallist shows
  // The countdown title, UTF-8, centred in kHolidayTitleWidth characters
  // (odd space on the right) when it is no longer, else as written, up to
  // kLongestHolidayTitle; empty when the occasion is no countdown target.
  std::string title;
  // The months whose dates count down to this occasion (all by default).
  unsigned countdownMonths = kEveryMonth;
  int line = 0;  // in its list, from 1
};

// The rules of one list in the order written, which decides which occasion
// a date shows when several fall on it.
struct OccasionList {
  std::string source;  // a built-in list's name or the file's path
  std::vector<OccasionRule> rules;
};

// Reads `text` as an occasion list named `source`. Lines end with LF or CR
// LF; blank lines and lines whose first non-blank character is '#' are
// skipped. A rule whose WHEN is `table` takes the lines after it, one date
// `YEAR MONTH DAY` a line, up to a line `until YEAR`. Every bad line adds one
// message to `errors`, such as `board.occ line 7: unknown month "Dez"`; the
// good lines are kept in `list`. True when no line was bad.
bool parseOccasionList(std::string_view text, std::string_view source,
                       OccasionList* list, std::vector<std::string>* errors);

// The list as lines of the language, columns aligned, each line ended by
// '\n' (a table's rows after its rule, indented); parsing it gives the same
// rules.
std::string formatOccasionList(const OccasionList& list);

}  // namespace kalendo

#endif  // KALENDO_CALENDAR_OCCASION_RULES_H_

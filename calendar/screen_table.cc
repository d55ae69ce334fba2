#include "calendar/screen_table.h"

#include <array>

namespace kalendo {
namespace {

// The codes the fixed table may use; the built-in list "us" names them.
constexpr std::array<ScreenCode, 39> kCodes = {
    "NEWY", "FR13", "FULL", "KING", "LINC", "VALE", "PRES", "WASH",
    "ASHW", "STPA", "SPRI", "PALM", "PASS", "FOOL", "DLSS", "GOOD",
    "EAST", "MOTH", "ARME", "MEMO", "FLAG", "SUMM", "FATH", "INDE",
    "LABO", "AUTU", "ROSH", "YOMK", "COLU", "DLSF", "HALL", "ELEC",
    "VETS", "THAN", "WINT", "HANU", "XMEV", "XMAS", "NYEV",
};

// Month by month; within a month the groups of one code stand together, and
// where two rows name the same date the earlier one wins. Rows bound to a
// year cover October 1992 to December 1996.
constexpr ScreenEntry kScreenTable[] = {
    // January
    {1, 1, kEveryYear, "NEWY"},
    {1, 13, 95, "FR13"},
    {1, 8, 93, "FULL"},
    {1, 27, 94, "FULL"},
    {1, 5, 96, "FULL"},
    {1, 18, 93, "KING"},
    {1, 17, 94, "KING"},
    {1, 16, 95, "KING"},
    {1, 15, 96, "KING"},
    // February
    {2, 12, kEveryYear, "LINC"},
    {2, 14, kEveryYear, "VALE"},
    {2, 6, 93, "FULL"},
    {2, 25, 94, "FULL"},
    {2, 15, 95, "FULL"},
    {2, 4, 96, "FULL"},
    {2, 15, 93, "PRES"},
    {2, 21, 94, "PRES"},
    {2, 20, 95, "PRES"},
    {2, 19, 96, "PRES"},
    {2, 22, kEveryYear, "WASH"},
    {2, 24, 93, "ASHW"},
    {2, 16, 94, "ASHW"},
    {2, 20, 96, "ASHW"},
    // March
    {3, 1, 95, "ASHW"},
    {3, 17, kEveryYear, "STPA"},
    {3, 20, kEveryYear, "SPRI"},
    {3, 8, 93, "FULL"},
    {3, 16, 95, "FULL"},
    {3, 5, 96, "FULL"},
    {3, 27, 94, "PALM"},
    {3, 31, 96, "PALM"},
    {3, 27, 94, "PASS"},
    // April
    {4, 1, kEveryYear, "FOOL"},
    {4, 6, 93, "FULL"},
    {4, 25, 94, "FULL"},
    {4, 3, 96, "FULL"},
    {4, 4, 93, "DLSS"},
    {4, 2, 95, "DLSS"},
    {4, 4, 93, "PALM"},
    {4, 9, 95, "PALM"},
    {4, 9, 93, "GOOD"},
    {4, 1, 94, "GOOD"},
    {4, 14, 95, "GOOD"},
    {4, 5, 96, "GOOD"},
    {4, 6, 93, "PASS"},
    {4, 15, 95, "PASS"},
    {4, 4, 96, "PASS"},
    {4, 11, 93, "EAST"},
    {4, 3, 94, "EAST"},
    {4, 16, 95, "EAST"},
    {4, 7, 96, "EAST"},
    // May
    {5, 13, 94, "FR13"},
    {5, 5, 93, "FULL"},
    {5, 24, 94, "FULL"},
    {5, 3, 96, "FULL"},
    {5, 9, 93, "MOTH"},
    {5, 8, 94, "MOTH"},
    {5, 14, 95, "MOTH"},
    {5, 12, 96, "MOTH"},
    {5, 15, 93, "ARME"},
    {5, 21, 94, "ARME"},
    {5, 20, 95, "ARME"},
    {5, 18, 96, "ARME"},
    {5, 31, 93, "MEMO"},
    {5, 30, 94, "MEMO"},
    {5, 29, 95, "MEMO"},
    {5, 27, 96, "MEMO"},
    // June
    {6, 14, kEveryYear, "FLAG"},
    {6, 21, 93, "SUMM"},
    {6, 21, 94, "SUMM"},
    {6, 21, 95, "SUMM"},
    {6, 20, 96, "SUMM"},
    {6, 4, 93, "FULL"},
    {6, 23, 94, "FULL"},
    {6, 12, 95, "FULL"},
    {6, 1, 96, "FULL"},
    {6, 30, 96, "FULL"},
    {6, 20, 93, "FATH"},
    {6, 19, 94, "FATH"},
    {6, 18, 95, "FATH"},
    {6, 16, 96, "FATH"},
    // July
    {7, 3, 93, "FULL"},
    {7, 22, 94, "FULL"},
    {7, 12, 95, "FULL"},
    {7, 30, 96, "FULL"},
    {7, 4, kEveryYear, "INDE"},
    // August
    {8, 13, 93, "FR13"},
    {8, 2, 93, "FULL"},
    {8, 31, 93, "FULL"},
    {8, 21, 94, "FULL"},
    {8, 10, 95, "FULL"},
    {8, 28, 96, "FULL"},
    // September
    {9, 13, 96, "FR13"},
    {9, 30, 93, "FULL"},
    {9, 19, 94, "FULL"},
    {9, 8, 95, "FULL"},
    {9, 26, 96, "FULL"},
    {9, 6, 93, "LABO"},
    {9, 5, 94, "LABO"},
    {9, 4, 95, "LABO"},
    {9, 2, 96, "LABO"},
    {9, 22, 93, "AUTU"},
    {9, 23, 94, "AUTU"},
    {9, 23, 95, "AUTU"},
    {9, 22, 96, "AUTU"},
    {9, 16, 93, "ROSH"},
    {9, 6, 94, "ROSH"},
    {9, 25, 95, "ROSH"},
    {9, 14, 96, "ROSH"},
    {9, 25, 93, "YOMK"},
    {9, 15, 94, "YOMK"},
    {9, 23, 96, "YOMK"},
    // October
    {10, 13, 95, "FR13"},
    {10, 30, 93, "FULL"},
    {10, 19, 94, "FULL"},
    {10, 8, 95, "FULL"},
    {10, 26, 96, "FULL"},
    {10, 4, 95, "YOMK"},
    {10, 11, 93, "COLU"},
    {10, 10, 94, "COLU"},
    {10, 9, 95, "COLU"},
    {10, 14, 96, "COLU"},
    {10, 25, 92, "DLSF"},
    {10, 30, 94, "DLSF"},
    {10, 29, 95, "DLSF"},
    {10, 27, 96, "DLSF"},
    {10, 31, kEveryYear, "HALL"},
    // November
    {11, 13, 92, "FR13"},
    {11, 10, 92, "FULL"},
    {11, 29, 93, "FULL"},
    {11, 18, 94, "FULL"},
    {11, 24, 96, "FULL"},
    {11, 3, 92, "ELEC"},
    {11, 2, 93, "ELEC"},
    {11, 1, 94, "ELEC"},
    {11, 7, 95, "ELEC"},
    {11, 5, 96, "ELEC"},
    {11, 11, kEveryYear, "VETS"},
    {11, 26, 92, "THAN"},
    {11, 25, 93, "THAN"},
    {11, 24, 94, "THAN"},
    {11, 23, 95, "THAN"},
    {11, 28, 96, "THAN"},
    // December
    {12, 13, 96, "FR13"},
    {12, 21, 93, "WINT"},
    {12, 21, 94, "WINT"},
    {12, 22, 95, "WINT"},
    {12, 21, 96, "WINT"},
    {12, 9, 92, "FULL"},
    {12, 28, 93, "FULL"},
    {12, 17, 94, "FULL"},
    {12, 6, 95, "FULL"},
    {12, 20, 92, "HANU"},
    {12, 9, 93, "HANU"},
    {12, 24, kEveryYear, "XMEV"},
    {12, 25, kEveryYear, "XMAS"},
    {12, 31, kEveryYear, "NYEV"},
};

constexpr bool isKnownCode(ScreenCode code) {
  for (ScreenCode known : kCodes) {
    if (known == code) return true;
  }
  return false;
}

// The most days the month has in any year (29 for February).
constexpr int longestMonthLength(int month) {
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1];
}

// A typo in the table breaks the build: every row names a real day, a known
// code and a year in the covered range, and the months stand in order.
constexpr bool tableIsWellFormed() {
  int previousMonth = 1;
  for (const ScreenEntry& row : kScreenTable) {
    if (row.month < previousMonth || row.month > 12) return false;
    if (row.day < 1 || row.day > longestMonthLength(row.month)) return false;
    if (row.year != kEveryYear && (row.year < 92 || row.year > 96))
      return false;
    if (!isKnownCode(row.code)) return false;
    previousMonth = row.month;
  }
  return true;
}
static_assert(tableIsWellFormed());
static_assert(std::size(kScreenTable) == 157);

constexpr bool codesAreWellFormed() {
  for (ScreenCode code : kCodes) {
    if (code.size() != 4) return false;
    for (char c : code) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
  }
  return true;
}
static_assert(codesAreWellFormed());

}  // namespace

std::span<const ScreenEntry> fixedScreenTable() { return kScreenTable; }

std::optional<ScreenCode> findScreenCode(std::span<const ScreenEntry> rows,
                                         const CalendarDate& date) {
  for (const ScreenEntry& row : rows) {
    if (row.month != date.month || row.day != date.day) continue;
    if (row.year == kEveryYear || row.year == date.twoDigitYear)
      return row.code;
  }
  return std::nullopt;
}

}  // namespace kalendo

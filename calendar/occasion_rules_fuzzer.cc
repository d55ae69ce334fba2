// libFuzzer target: an occasions file holding any bytes at all. Besides what
// the sanitizers catch, it checks what the parser promises: one message of
// one line for each bad line, naming the list and a line that exists; good
// lines that, written out again, read back to the same rules; and rules
// that can be dated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "calendar/occasion_rules.h"
#include "calendar/occasion_year.h"
#include "calendar/zone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kalendo::OccasionList list;
  std::vector<std::string> errors;
  const bool good = kalendo::parseOccasionList(text, "f.occ", &list, &errors);
  if (good != errors.empty()) std::abort();
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  if (list.rules.size() + errors.size() > lines) std::abort();
  for (const std::string& error : errors) {
    if (error.rfind("f.occ line ", 0) != 0) std::abort();
    if (error.find('\n') != std::string::npos) std::abort();
    if (std::stoul(error.substr(11)) > lines) std::abort();
  }
  for (const kalendo::OccasionRule& rule : list.rules) {
    if (rule.code.empty() || rule.code.size() > 8) std::abort();
    if (!rule.title.empty() &&
        (rule.title.size() < kalendo::kHolidayTitleWidth ||
         rule.title.size() > 4 * kalendo::kLongestHolidayTitle)) {
      std::abort();
    }
    for (int year : {1, 2026, 9999}) {
      kalendo::ruleDates(rule, year, kalendo::classicZone());
    }
  }
  kalendo::OccasionList again;
  std::vector<std::string> againErrors;
  if (!kalendo::parseOccasionList(kalendo::formatOccasionList(list), "again",
                                  &again, &againErrors) ||
      again.rules.size() != list.rules.size()) {
    std::abort();
  }
  for (std::size_t i = 0; i < list.rules.size(); ++i) {
    const kalendo::OccasionRule& a = list.rules[i];
    const kalendo::OccasionRule& b = again.rules[i];
    if (a.code != b.code || !(a.when == b.when) || a.name != b.name ||
        a.title != b.title || a.countdownMonths != b.countdownMonths) {
      std::abort();
    }
  }
  return 0;
}

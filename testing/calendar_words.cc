// Test helper: the month and weekday names kaldoor shows in each of its
// languages and the first day of the week of each built-in country list, one
// "month CODE N NAME", "weekday CODE N NAME" or "first COUNTRY N" a line, for
// door/compare_calendar_words.py to hold against CLDR.
#include "door/calendar_words.h"

#include <cstdio>
#include <string_view>

#include "calendar/builtin_lists.h"

namespace {

void print(const char* kind, std::string_view code, int n,
           std::string_view name) {
  std::printf("%s %.*s %d %.*s\n", kind, static_cast<int>(code.size()),
              code.data(), n, static_cast<int>(name.size()), name.data());
}

}  // namespace

int main() {
  for (const kalendo::CalendarWordsRow& row : kalendo::calendarWordsRows()) {
    for (int i = 0; i < 12; ++i)
      print("month", row.language, i + 1, row.months[i]);
    for (int i = 0; i < 7; ++i)
      print("weekday", row.language, i, row.weekdays[i]);
  }
  for (const kalendo::BuiltinList& list : kalendo::builtinLists()) {
    std::printf("first %.*s %d\n", static_cast<int>(list.name.size()),
                list.name.data(), kalendo::firstWeekday(list.name));
  }
  return 0;
}

// Test helper: the plural category that kalendo gives each whole number from
// FIRST to LAST in each of its languages, one "code number category" a line,
// for daily/compare_plurals.py to hold against CLDR's rules.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "daily/language.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plural_categories FIRST LAST\n");
    return 2;
  }
  const long long first = std::atoll(argv[1]);
  const long long last = std::atoll(argv[2]);
  for (const kalendo::LanguageRow& language : kalendo::languageRows()) {
    for (long long n = first; n <= last; ++n) {
      const std::string_view category = kalendo::pluralCategoryName(
          kalendo::pluralCategory(language.plural, n));
      std::printf("%.*s %lld %.*s\n", static_cast<int>(language.code.size()),
                  language.code.data(), n, static_cast<int>(category.size()),
                  category.data());
    }
  }
  return 0;
}

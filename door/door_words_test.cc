#include "door/door_words.h"

#include <gtest/gtest.h>

#include <string>

#include "console/code_page.h"
#include "daily/language.h"
#include "daily/settings.h"
#include "door/calendar_words.h"

namespace kalendo {
namespace {

// Every language of the board has the door's lines, and each of them can be
// written in every code page that takes the language: its daily phrases and
// its month and weekday names.
TEST(DoorWordsTest, EveryLanguageHasItsLinesInItsCodePages) {
  const std::span<const LanguageRow> languages = languageRows();
  ASSERT_EQ(doorWordsRows().size(), languages.size());
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const DoorWordsRow& row = doorWordsRows()[i];
    EXPECT_EQ(row.language, languages[i].code);
    EXPECT_NE(row.greeting.find("{name}"), std::string_view::npos)
        << row.language;
    EXPECT_EQ(row.keys.substr(0, 1), " ") << row.language;
    EXPECT_NE(row.upcoming.find("{date}"), std::string_view::npos)
        << row.language;
    // Every screen a key brings up leads back with the help's last line.
    EXPECT_FALSE(row.help.back().empty()) << row.language;
    int codePages = 0;
    for (const CodePageName& codePage : kCodePageNames) {
      Settings settings;
      std::string error;
      if (!parseSettings("language = " + std::string(row.language) +
                             "\ncodepage = " + std::string(codePage.name) +
                             "\n",
                         &settings, &error)) {
        continue;
      }
      const CalendarWordsRow& names = calendarWords(row.language);
      bool namesFit = true;
      for (const auto& list :
           {std::span<const std::string_view>(names.months),
            std::span<const std::string_view>(names.weekdays)}) {
        for (std::string_view name : list) {
          std::string bytes, reason;
          namesFit = namesFit &&
                     utf8ToCodePage(codePage.codePage, name, &bytes, &reason);
        }
      }
      if (!namesFit) continue;
      ++codePages;
      EXPECT_EQ(&doorWords(settings), &row) << row.language;
      std::vector<std::string_view> lines = {
          row.greeting, row.keys,     row.idle,     row.timeUp,    row.day,
          row.noScreen, row.upcoming, row.daysToGo, row.noUpcoming};
      lines.insert(lines.end(), row.help.begin(), row.help.end());
      for (std::string_view line : lines) {
        std::string bytes, reason;
        EXPECT_TRUE(utf8ToCodePage(codePage.codePage, line, &bytes, &reason))
            << row.language << " in " << codePage.name << ": " << reason;
      }
    }
    EXPECT_GT(codePages, 0) << row.language;
  }
  // No language setting: the English lines.
  EXPECT_EQ(doorWords(Settings{}).language, "en");
}

TEST(DoorWordsTest, ACallersNameShowsNoCodes) {
  struct Case {
    std::string name;  // as the drop file holds it
    std::string shown;
  };
  const Case cases[] = {
      {"Ada", "Ada"},
      // Code page bytes stay as they are: Zoë in code page 437.
      {"Zo\x89", "Zo\x89"},
      // An escape code, a bell, a backspace, DEL: none reaches the caller.
      {"Eve\x1b[2J\x07\x08\x7f", "Eve?[2J???"},
      {std::string("N\0L", 3), "N?L"},
      // The non-breaking space 0xFF, telnet's command byte, is a blank.
      {"Bo\xff"
       "Bo",
       "Bo Bo"},
      // Blanks round it go, a tab is a control byte.
      {"  Cy  ", "Cy"},
      {"\tCy", "?Cy"},
      {"   ", ""},
      {"\xff\xff", ""},
      // Cut to 40 characters, no blank left at the cut.
      {std::string(39, 'x') + " yz", std::string(39, 'x')},
      {std::string(45, 'x'), std::string(40, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shownCallerName(c.name), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace kalendo

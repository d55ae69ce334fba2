// The door's own lines in the board's language: the greeting, the keys under
// the calendar, the help, and the lines that say why the door ends. One row
// of phrases per language, as daily/language.h has the board's.
#ifndef KALENDO_DOOR_DOOR_WORDS_H_
#define KALENDO_DOOR_DOOR_WORDS_H_

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kalendo {

struct Settings;

// One language's lines, UTF-8, each at most 79 characters (a line of an
// 80-column terminal, the last column left free). "{name}" stands for the
// caller's name.
struct DoorWordsRow {
  std::string_view language;  // as daily/language.h codes it
  std::string_view greeting;  // the first screen's line with the name
  std::string_view keys;      // under the calendar, with its leading blank
  std::array<std::string_view, 8> help;  // the '?' screen, a blank among them;
                                         // its last line leads back from
                                         // every screen a key shows
  std::string_view idle;      // when no key came for door-idle minutes
  std::string_view timeUp;    // when the caller's time on the board is up
  std::string_view day;       // before the chosen date in the list of a plain
                              // caller
  std::string_view noScreen;  // Enter on an occasion with nothing to show
  // U: the heading, "{date}" the chosen day's; the head of the column of
  // days to go; the line when no occasion falls in the 60 days.
  std::string_view upcoming;
  std::string_view daysToGo;
  std::string_view noUpcoming;
};

std::span<const DoorWordsRow> doorWordsRows();

// The row of the board's `language`; English without one.
const DoorWordsRow& doorWords(const Settings& settings);

// The longest part of a caller's name that the greeting shows, in
// characters.
inline constexpr std::size_t kLongestShownName = 40;

// The caller's name from the drop file (the host's bytes, in the board's
// code page) made fit to show: a control byte (0x00 to 0x1F, 0x7F) is '?',
// so that no escape code or bell in it reaches the terminal; the code page's
// non-breaking space 0xFF, which telnet takes for a command, is a blank;
// blanks around it are dropped and it is cut to kLongestShownName.
std::string shownCallerName(std::string_view name);

}  // namespace kalendo

#endif  // KALENDO_DOOR_DOOR_WORDS_H_

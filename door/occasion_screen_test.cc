#include "door/occasion_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/settings.h"
#include "display/dialect_reader.h"

namespace kalendo {
namespace {

// `count` lines "L1", "L2", ... of at-codes, each `width` columns wide
// (padded with dots).
std::string numberedLines(int first, int count, std::size_t width = 0) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    std::string line = "L" + std::to_string(i);
    if (line.size() < width) line.append(width - line.size(), '.');
    text += line + "\r\n";
  }
  return text;
}

constexpr char kPrompt[] = "Press a key";
constexpr char kBack[] = "back";
const std::string kBlankPlain =
    std::string(11, '\b') + std::string(11, ' ') + std::string(11, '\b');
const std::string kBlankAnsi = "\x1b[11D" + std::string(11, ' ') + "\x1b[11D";

// A screen in pages: a page ends where the screen pauses or where the next
// line would not fit in 23 rows; the prompt ends it, the next page takes
// the prompt away, the colour in force goes on.
TEST(ScreenPagesTest, PagesEndAtPausesAndAtTheTerminalsRows) {
  struct Case {
    const char* what;
    DoorOutput output;
    std::string file;  // at-codes
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"one page",
       DoorOutput::kPlain,
       numberedLines(1, 23),
       {"\r\n" + numberedLines(1, 23) + kBack}},
      {"thirty lines",
       DoorOutput::kPlain,
       numberedLines(1, 30),
       {"\r\n" + numberedLines(1, 23) + kPrompt,
        kBlankPlain + numberedLines(24, 7) + kBack}},
      {"a pause inside a line",
       DoorOutput::kPlain,
       "before@PAUSE@after\r\n",
       {"\r\nbefore" + std::string(kPrompt),
        kBlankPlain + "after\r\n" + kBack}},
      {"the colour over a pause",
       DoorOutput::kAnsi,
       "@1E@before@PAUSE@after\r\n",
       {"\x1b[0m\x1b[2J\x1b[H\x1b[0;1;33;44mbefore" + std::string(kPrompt),
        kBlankAnsi + "\x1b[0;1;33;44mafter\r\n\x1b[0m" + kBack}},
      {"the colour over a page end",
       DoorOutput::kAnsi,
       "@1E@" + numberedLines(1, 24),
       {[] {
          std::string page = "\x1b[0m\x1b[2J\x1b[H";
          for (int i = 1; i <= 23; ++i) {
            page += "\x1b[0;1;33;44mL" + std::to_string(i) + "\r\n";
          }
          return page + "\x1b[0m" + kPrompt;
        }(),
        "\x1b[0m" + kBlankAnsi + "\x1b[0;1;33;44mL24\r\n\x1b[0m" + kBack}},
      // Lines of 200 columns take three rows each: seven to a page.
      {"wrapped lines",
       DoorOutput::kPlain,
       numberedLines(1, 8, 200),
       {"\r\n" + numberedLines(1, 7, 200) + kPrompt,
        kBlankPlain + numberedLines(8, 1, 200) + kBack}},
      // A clear starts the rows again: forty lines, a clear after twenty.
      {"a clear",
       DoorOutput::kPlain,
       numberedLines(1, 20) + "@CLS@" + numberedLines(21, 20),
       {"\r\n" + numberedLines(1, 40) + kBack}},
  };
  Settings settings;
  DoorBoard board;
  board.settings = &settings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board.output = c.output;
    Screen screen;
    std::string error;
    ASSERT_TRUE(readScreen(c.file, Dialect::kAtCodes, &screen, &error))
        << error;
    std::vector<std::string> pages;
    ASSERT_TRUE(screenPages(board, screen, kPrompt, kBack, &pages, &error))
        << error;
    EXPECT_EQ(pages, c.pages);
  }
}

}  // namespace
}  // namespace kalendo

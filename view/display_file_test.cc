#include "view/display_file.h"

#include <gtest/gtest.h>

#include "calendar/countdown_schedule.h"
#include "console/recording_console.h"
#include "daily/countdown_screen.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

// The countdown file, as a caller sees it, carries the console panel's text
// on the same rows.
TEST(DisplayFileTest, CountdownFileShowsThePanelsText) {
  const Countdown countdown{27, kChristmasDay};
  RecordingConsole kalendoConsole;
  testing::TemporaryDirectory directory;
  std::string error;
  ASSERT_TRUE(showCountdown(countdown, {"", directory.file("OUT.BBS")},
                            Dialect::kAtCodes, kalendoConsole, &error));
  RecordingConsole caller;
  showDisplayFile(testing::readFile(directory.file("OUT.BBS")), caller);
  EXPECT_EQ(caller.clears(), 1);
  for (int row = 4; row <= 13; ++row) {
    EXPECT_EQ(caller.text(row, 17, 41), kalendoConsole.text(row, 19, 41))
        << "row " << row;
  }
  // @PAUSE@ on the last line waits for the caller.
  EXPECT_EQ(caller.events().end()[-2], "key");
}

TEST(DisplayFileTest, ColourCodesSetBackgroundThenForeground) {
  RecordingConsole caller;
  showDisplayFile("ab@1E@cd@0F@e@4c@f\r\n", caller);
  struct Case {
    int column;
    char shown;
    int foreground, background;
  } kCases[] = {
      {1, 'a', 7, 0},  {2, 'b', 7, 0},  {3, 'c', 14, 1},
      {4, 'd', 14, 1}, {5, 'e', 15, 0}, {6, 'f', 12, 4},
  };
  for (const Case& c : kCases) {
    const RecordingConsole::Cell& cell = caller.at(1, c.column);
    EXPECT_EQ(cell.byte, static_cast<unsigned char>(c.shown)) << c.column;
    EXPECT_EQ(cell.foreground, c.foreground) << c.column;
    EXPECT_EQ(cell.background, c.background) << c.column;
  }
  EXPECT_EQ(caller.row(), 2);
}

// A colour code is one wherever it stands: at the very end of a line (and of
// the file) as much as inside one; what follows it takes its colours.
TEST(DisplayFileTest, ColourCodeAtTheEndOfALineIsStillACode) {
  struct Case {
    const char* file;
    std::string firstRow;
    int foreground, background;  // at the end of the file
  } kCases[] = {
      {"ab@1E@\r\nc", "ab", 14, 1},
      {"ab@1E@\nc", "ab", 14, 1},
      {"ab@4C@", "ab", 12, 4},
      {"@0F@", "", 15, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    RecordingConsole caller;
    showDisplayFile(c.file, caller);
    EXPECT_EQ(caller.rowText(1), c.firstRow);
    EXPECT_EQ(caller.foreground(), c.foreground);
    EXPECT_EQ(caller.background(), c.background);
  }
  RecordingConsole caller;
  showDisplayFile("ab@1E@\r\nc", caller);
  EXPECT_EQ(caller.at(2, 1).byte, 'c');
  EXPECT_EQ(caller.at(2, 1).foreground, 14);
  EXPECT_EQ(caller.at(2, 1).background, 1);
}

// Only the digits 0-9 and A-F (either case) make a colour code: anything
// else between two @ signs is text, and the colours stay as they were.
TEST(DisplayFileTest, NotHexadecimalIsNotAColour) {
  for (const char* token :
       {"@1G@", "@G1@", "@gg@", "@1:@", "@/1@", "@1 @", "@ 1@", "@1@@",
        "@\x81"
        "1@"}) {
    SCOPED_TRACE(token);
    RecordingConsole caller;
    showDisplayFile(std::string(token) + "x", caller);
    EXPECT_EQ(caller.rowText(1), std::string(token) + "x");
    EXPECT_EQ(caller.at(1, 5).foreground, 7);
    EXPECT_EQ(caller.at(1, 5).background, 0);
  }
}

TEST(DisplayFileTest, OtherTokensAreShownAsTheyStand) {
  RecordingConsole caller;
  showDisplayFile("@USER@ mail@example.org @ZZ@ @1@\nnext\n@CLS\n", caller);
  EXPECT_EQ(caller.rowText(1), "@USER@ mail@example.org @ZZ@ @1@");
  EXPECT_EQ(caller.rowText(2), "next");
  EXPECT_EQ(caller.rowText(3), "@CLS");
  EXPECT_EQ(caller.clears(), 0);
}

TEST(DisplayFileTest, ClearsAndPausesWhereTheFileSays) {
  RecordingConsole caller;
  showDisplayFile("old\r\n@CLS@\r\nnew@PAUSE@after", caller);
  EXPECT_EQ(caller.rowText(1), "");
  EXPECT_EQ(caller.rowText(2), "newafter");
  EXPECT_EQ(caller.events(), (std::vector<std::string>{"old", "clear", "",
                                                       "new", "key", "after"}));
}

// Ctrl-Z ends the file, as every host has it: a SAUCE record after it is
// not shown, nor codes in it, nor what arrives in later parts.
TEST(DisplayFileTest, NothingAfterCtrlZIsShown) {
  struct Case {
    std::vector<std::string> parts;
    std::vector<std::string> events;
  } kCases[] = {
      {{"ab\r\ncd\x1aSAUCE00 @CLS@@PAUSE@\r\nmore"}, {"ab", "cd"}},
      {{"ab", "\x1a", "SAUCE00\r\n", "more\r\n"}, {"ab"}},
      {{"a@1E", "\x1a@", "x@\r\n"}, {"a", "@1E"}},
      {{"\x1a@CLS@"}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.parts));
    RecordingConsole caller;
    DisplayFileView view(caller);
    for (const std::string& part : c.parts) view.add(part);
    EXPECT_TRUE(view.ended());
    view.finish();
    EXPECT_EQ(caller.events(), c.events);
    EXPECT_EQ(caller.foreground(), 7);
  }
}

}  // namespace
}  // namespace kalendo

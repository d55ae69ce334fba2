// kaldoor in a real terminal, as a host with a stdio door starts it: a
// DOOR32.SYS of comm type 0 and handle -1, the caller's keys typed at it,
// the screen read back cell by cell.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <map>
#include <string>

#include "testing/program_run.h"
#include "testing/temporary_directory.h"
#include "testing/terminal_session.h"

namespace kalendo {
namespace {

using testing::fakeDateCommand;
using testing::fakeDateEnvironment;
using testing::findOnPath;
using testing::readFile;
using testing::ScreenCell;
using testing::shellQuote;
using testing::TemporaryDirectory;
using testing::TerminalScreen;
using testing::TerminalSession;
using testing::writeFile;

int foregroundOf(const ScreenCell& cell) {
  return cell.foreground == ScreenCell::kDefaultColor ? 7 : cell.foreground;
}
int backgroundOf(const ScreenCell& cell) {
  return cell.background == ScreenCell::kDefaultColor ? 0 : cell.background;
}

// The grid's cell of day `day` of January 2027 on a board whose weeks start
// on Sunday: 1 January is a Friday, so the first week's row holds 1 and 2.
struct DayCell {
  int row, column;  // of the cell's mark before the digits
};
DayCell januaryCell(int day) {
  const int index = day - 1 + 5;  // five blank cells before the 1st
  return {4 + index / 7, 7 + 10 * (index % 7)};
}

class KaldoorTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (findOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    if (fakeDateEnvironment("2027-01-03").empty()) {
      GTEST_SKIP() << "faketime is not installed";
    }
    writeFile(board_.file("DOOR32.SYS"),
              "0\r\n-1\r\n0\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n30\r\n1\r\n"
              "1\r\n");
  }

  // The command that starts kaldoor on `dropFile` dated 2027-01-03, its
  // process id written to the file "pid" first.
  std::string command(const std::string& dropFile,
                      const std::string& options = "") {
    return "sh -c 'echo $$ >pid; exec \"$@\"' kaldoor " +
           fakeDateCommand(KALDOOR_PROGRAM, "2027-01-03") + " " + options +
           shellQuote(dropFile);
  }

  TemporaryDirectory board_;
};

TEST_F(KaldoorTerminalTest, ShowsTheMonthAndMovesTheChosenDay) {
  TerminalSession session(board_.path(), command("DOOR32.SYS"));
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& screen) {
    return screen.rowText(23).find("Q back") != std::string::npos;
  })) << session.screen().dump();
  EXPECT_TRUE(session.waitForModes(false));
  TerminalScreen screen = session.screen();
  // The title centred in 79 columns; the weekdays from Sunday.
  EXPECT_EQ(screen.rowText(1), std::string(33, ' ') + "January 2027");
  // The caller greeted by the name of the drop file, on the first screen.
  EXPECT_EQ(screen.rowText(2), std::string(33, ' ') + "Welcome, ada!");
  EXPECT_EQ(screen.rowText(3),
            "      Sun       Mon       Tue       Wed       Thu       Fri  "
            "     Sat");
  struct Expected {
    int day;
    std::string text;  // the mark, the digits, the mark
    int foreground, background;
  };
  // Today chosen, in brackets; New Year's Day and Martin Luther King Day
  // (the third Monday) in light red; another day in grey.
  const Expected cells[] = {
      {3, "[ 3]", 0, 7}, {1, "  1 ", 12, 0}, {18, " 18 ", 12, 0},
      {2, "  2 ", 7, 0}, {31, " 31 ", 7, 0},
  };
  for (const Expected& e : cells) {
    const DayCell cell = januaryCell(e.day);
    EXPECT_EQ(screen.text(cell.row, cell.column, 4), e.text) << e.day;
    const ScreenCell& digit = screen.at(cell.row, cell.column + 2);
    EXPECT_EQ(foregroundOf(digit), e.foreground) << e.day;
    EXPECT_EQ(backgroundOf(digit), e.background) << e.day;
  }
  EXPECT_EQ(screen.rowText(11), " 2027-01-03");
  // The countdown box of the daily screen under the grid, from row 13 (its
  // frame is code page 437, which this UTF-8 terminal does not show).
  EXPECT_NE(screen.rowText(18).find("days until"), std::string::npos)
      << screen.dump();

  // Right arrow: the 4th chosen, today still marked.
  session.press("Right");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(11) == " 2027-01-04";
  })) << session.screen().dump();
  screen = session.screen();
  const DayCell today = januaryCell(3), chosen = januaryCell(4);
  EXPECT_EQ(screen.text(today.row, today.column, 4), "[ 3]");
  EXPECT_EQ(backgroundOf(screen.at(today.row, today.column + 2)), 0);
  EXPECT_EQ(foregroundOf(screen.at(today.row, today.column + 2)), 15);
  EXPECT_EQ(backgroundOf(screen.at(chosen.row, chosen.column + 2)), 7);
  EXPECT_EQ(screen.rowText(2), "");

  // PgDn: February, the 4th chosen; '<' back to January; then the 18th.
  session.press("NPage");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(11) == " 2027-02-04";
  })) << session.screen().dump();
  EXPECT_EQ(session.screen().rowText(1),
            std::string(33, ' ') + "February 2027");
  session.type("<");
  session.press("Down");
  session.press("Down");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(11).starts_with(" 2027-01-18  Martin Luther King");
  })) << session.screen().dump();

  session.type("q");
  EXPECT_EQ(session.waitForExit(), 0) << session.screen().dump();
  EXPECT_TRUE(session.waitForModes(true));
}

TEST_F(KaldoorTerminalTest, EndsWhenTheCallersTimeIsUp) {
  // DOOR.SYS counts the time left in seconds: two.
  std::string doorSys =
      "COM0:\r\n0\r\n8\r\n1\r\n0\r\nY\r\nN\r\nN\r\nN\r\n"
      "Eve\r\nHere\r\n\r\n\r\n\r\n10\r\n3\r\n01/02/27\r\n"
      "2\r\n0\r\nGR\r\n";
  writeFile(board_.file("DOOR.SYS"), doorSys);
  TerminalSession session(board_.path(), command("DOOR.SYS"));
  EXPECT_EQ(session.waitForExit(), 0) << session.screen().dump();
  bool said = false;
  const TerminalScreen screen = session.screen();
  for (int row = 1; row <= TerminalScreen::kRows; ++row) {
    if (screen.rowText(row) == "Your time on the board is up.") said = true;
  }
  EXPECT_TRUE(said) << screen.dump();
  EXPECT_TRUE(session.waitForModes(true));
}

TEST_F(KaldoorTerminalTest, AHangUpEndsTheDoorAndLeavesNoProcess) {
  for (int signalNumber : {SIGHUP, SIGTERM}) {
    TerminalSession session(board_.path(), command("DOOR32.SYS"));
    ASSERT_TRUE(session.waitFor([](const TerminalScreen& screen) {
      return screen.rowText(23).find("Q back") != std::string::npos;
    })) << session.screen().dump();
    const int pid = std::atoi(readFile(board_.file("pid")).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signalNumber), 0);
    EXPECT_EQ(session.waitForExit(), 0) << signalNumber;
    EXPECT_NE(kill(pid, 0), 0) << "kaldoor still runs after " << signalNumber;
    EXPECT_TRUE(session.waitForModes(true));
  }
}

// A screen of the board's own, in at-codes: cleared, a frame of code page
// 437 in colour, text with an '@' that is no code, and a bright background.
const char kNewYearScreen[] =
    "@CLS@\r\n"
    "@1E@\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB@07@\r\n"
    "@1E@\xBA@1F@ Happy 2027 @1E@\xBA@07@   mail sysop@board\r\n"
    "@1E@\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC@07@\r\n"
    "\r\n"
    "@CF@  blink or bright  @0A@ green \x03 \x0E\r\n"
    "                                                                     "
    "      end\r\n";
constexpr int kNewYearRows = 7;

// The cells of rows 1 to `rows` of `shown` that differ from `want`'s; empty
// when none does.
std::string differences(const TerminalScreen& shown, const TerminalScreen& want,
                        int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= TerminalScreen::kColumns; ++column) {
      const ScreenCell& w = want.at(row, column);
      const ScreenCell& g = shown.at(row, column);
      if (w.glyph != g.glyph || foregroundOf(w) != foregroundOf(g) ||
          backgroundOf(w) != backgroundOf(g)) {
        return "row " + std::to_string(row) + ", column " +
               std::to_string(column) + ": \"" + g.glyph + "\" " +
               std::to_string(foregroundOf(g)) + " on " +
               std::to_string(backgroundOf(g)) + ", kalview shows \"" +
               w.glyph + "\" " + std::to_string(foregroundOf(w)) + " on " +
               std::to_string(backgroundOf(w)) + "\n" + shown.dump() +
               "\nkalview:\n" + want.dump();
      }
    }
  }
  return "";
}

// Enter on New Year's Day (two days back from today) shows its screen as
// kalview shows the same file in the same terminal, cell by cell; a key
// goes back to the month; and nothing of the board is written.
TEST_F(KaldoorTerminalTest, EnterShowsTheScreenAsKalviewShowsIt) {
  testing::makeDirectory(board_.file("screens"));
  writeFile(board_.file("screens/NEWY.BBS"), kNewYearScreen);
  writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  writeFile(board_.file("HELLO1.BBS"), "yesterday's screen\r\n");
  TerminalScreen kalview;
  {
    TerminalSession session(board_.path(),
                            shellQuote(KALVIEW_PROGRAM) + " screens/NEWY.BBS");
    ASSERT_EQ(session.waitForExit(), 0) << session.screen().dump();
    kalview = session.screen();
  }
  ASSERT_NE(kalview.rowText(3).find("Happy 2027"), std::string::npos)
      << kalview.dump();
  const std::map<std::string, std::string> before =
      testing::snapshot(board_.path());
  TerminalSession session(board_.path(), command("DOOR32.SYS", "--utf8 "));
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& screen) {
    return screen.rowText(23).find("Q back") != std::string::npos;
  })) << session.screen().dump();
  session.type("[[");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(11).starts_with(" 2027-01-01");
  })) << session.screen().dump();
  session.press("Enter");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(kNewYearRows + 1) ==
           "Press a key to go back to the calendar.";
  })) << session.screen().dump();
  EXPECT_EQ(differences(session.screen(), kalview, kNewYearRows), "");
  session.type("x");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(11).starts_with(" 2027-01-01  New Year's Day");
  })) << session.screen().dump();
  session.type("q");
  EXPECT_EQ(session.waitForExit(), 0) << session.screen().dump();
  // The door read the screen and wrote nothing: every file of the board is
  // as it was, byte for byte, and no file came or went.
  std::map<std::string, std::string> after = testing::snapshot(board_.path());
  after.erase("pid");  // the test's own
  EXPECT_EQ(after, before);
}

// A screen of 30 lines: the first 23 and the host's prompt under them, then
// after a key the rest, which leaves the terminal as kalview leaves it
// after the same file.
TEST_F(KaldoorTerminalTest, ALongScreenIsShownInPages) {
  std::string file;
  for (int line = 1; line <= 30; ++line) {
    file += "@0" + std::string(1, "9ABCDE"[line % 6]) + "@line " +
            std::to_string(line) + "\r\n";
  }
  testing::makeDirectory(board_.file("screens"));
  writeFile(board_.file("screens/NEWY.BBS"), file);
  writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  TerminalScreen kalview;
  {
    TerminalSession session(board_.path(),
                            shellQuote(KALVIEW_PROGRAM) + " screens/NEWY.BBS");
    ASSERT_EQ(session.waitForExit(), 0) << session.screen().dump();
    kalview = session.screen();
  }
  ASSERT_EQ(kalview.rowText(24), "line 30") << kalview.dump();
  TerminalSession session(board_.path(), command("DOOR32.SYS", "--utf8 "));
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& screen) {
    return screen.rowText(23).find("Q back") != std::string::npos;
  })) << session.screen().dump();
  session.type("[[");
  session.press("Enter");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(24) == "Press a key";
  })) << session.screen().dump();
  TerminalScreen screen = session.screen();
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(screen.rowText(row), "line " + std::to_string(row));
  }
  session.type(" ");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(25) == "Press a key to go back to the calendar.";
  })) << session.screen().dump();
  EXPECT_EQ(differences(session.screen(), kalview, 24), "");
  session.type("x");
  ASSERT_TRUE(session.waitFor([](const TerminalScreen& shown) {
    return shown.rowText(11).starts_with(" 2027-01-01  New Year's Day");
  })) << session.screen().dump();
  session.type("q");
  EXPECT_EQ(session.waitForExit(), 0) << session.screen().dump();
}

}  // namespace
}  // namespace kalendo

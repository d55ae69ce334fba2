// The countdown in the ANSI dialects, shown by a real terminal, against
// kalview's showing of the at-codes file in the same terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "testing/program_run.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"
#include "testing/terminal_session.h"

namespace kalendo {
namespace {

using testing::fakeDateEnvironment;
using testing::findOnPath;
using testing::ProgramResult;
using testing::readFile;
using testing::runProgram;
using testing::ScreenCell;
using testing::shellQuote;
using testing::TemporaryDirectory;
using testing::TerminalScreen;
using testing::TerminalSession;
using testing::writeFile;

// The terminal's default colours are light grey on black.
int foregroundOf(const ScreenCell& cell) {
  return cell.foreground == ScreenCell::kDefaultColor ? 7 : cell.foreground;
}
int backgroundOf(const ScreenCell& cell) {
  return cell.background == ScreenCell::kDefaultColor ? 0 : cell.background;
}

class AnsiTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::kOnWindows) {
      GTEST_SKIP() << "tmux drives a POSIX terminal; under wine the Windows "
                      "console is checked in tmux by scripts/run-windows-tests";
    }
    if (findOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    if (fakeDateEnvironment("1993-01-02").empty()) {
      GTEST_SKIP() << "faketime is not installed";
    }
    testing::makeDirectory(board_.file("screens"));
    writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  }

  // kalendo's countdown for 1993-01-02 in `dialect`, as a file named `name`.
  void writeCountdown(const std::string& dialect, const std::string& name) {
    writeFile(board_.file("KALENDO.INI"), "dialect = " + dialect + "\r\n");
    const ProgramResult result =
        runProgram({KALENDO_PROGRAM}, board_.path(), "",
                   fakeDateEnvironment("1993-01-02"));
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_EQ(std::rename(board_.file("HELLO1.BBS").c_str(),
                          board_.file(name).c_str()),
              0);
    std::remove(board_.file("KALENDO.INI").c_str());
  }

  // What the terminal shows once `command` has ended, with Enter pressed,
  // when `pressAKey`, as soon as the box is whole, for kalview's pause.
  TerminalScreen show(const std::string& command, bool pressAKey) {
    TerminalSession session(board_.path(), command);
    if (pressAKey) {
      EXPECT_TRUE(session.waitFor([](const TerminalScreen& screen) {
        return screen.rowText(13).find("\u2558") != std::string::npos;
      })) << session.screen().dump();
      session.press("Enter");
    }
    EXPECT_EQ(session.waitForExit(), 0) << session.screen().dump();
    return session.screen();
  }

  TemporaryDirectory board_;
};

TEST_F(AnsiTerminalTest, AnsiCountdownShowsAsKalviewShowsTheAtCodesFile) {
  writeCountdown("at-codes", "ATCODES.BBS");
  writeCountdown("ansi", "CP437.ANS");
  writeCountdown("ansi-utf8", "UTF8.ANS");
  const TerminalScreen atCodes =
      show(shellQuote(KALVIEW_PROGRAM) + " ATCODES.BBS", true);
  ASSERT_NE(atCodes.rowText(9).find("There are only 43 days until"),
            std::string::npos)
      << atCodes.dump();
  struct Case {
    const char* name;
    std::string command;
  } kCases[] = {
      // A caller's terminal that speaks code page 437.
      {"ansi", "iconv -f CP437 -t UTF-8 CP437.ANS"},
      {"ansi-utf8", "cat UTF8.ANS"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const TerminalScreen shown = show(c.command, false);
    // Rows 1 to 16: the file's own lines; the shell's mark follows them.
    for (int row = 1; row <= 16; ++row) {
      for (int column = 1; column <= TerminalScreen::kColumns; ++column) {
        const ScreenCell& want = atCodes.at(row, column);
        const ScreenCell& got = shown.at(row, column);
        if (want.glyph != got.glyph ||
            foregroundOf(want) != foregroundOf(got) ||
            backgroundOf(want) != backgroundOf(got)) {
          ADD_FAILURE() << "row " << row << ", column " << column << ": \""
                        << got.glyph << "\" " << foregroundOf(got) << " on "
                        << backgroundOf(got) << ", kalview shows \""
                        << want.glyph << "\" " << foregroundOf(want) << " on "
                        << backgroundOf(want) << "\n"
                        << shown.dump();
          return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kalendo

// kaldoor started as the board hosts start it: on a socket it inherits
// (DOOR32.SYS comm type 2), in a terminal (comm type 0, handle -1) and on a
// loopback port it connects to (--connect); the caller's screen read back
// cell by cell, the same in every way, and the connection lost at every
// point.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/door_host.h"
#include "testing/program_run.h"
#include "testing/temporary_directory.h"
#include "testing/terminal_session.h"

namespace kalendo {
namespace {

using testing::CallerScreen;
using testing::DoorHost;
using testing::DoorStart;
using testing::DoorWay;
using testing::nameOf;
using testing::readFile;
using testing::shellQuote;
using testing::TemporaryDirectory;
using testing::TerminalSession;
using testing::writeFile;

constexpr DoorWay kWays[] = {DoorWay::kSocketPair, DoorWay::kTerminal,
                             DoorWay::kConnect};

bool monthShown(const CallerScreen& screen) {
  return screen.rowText(23).find("Q back") != std::string::npos;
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

// Where two screens first differ, or empty when they do not, in rows
// `first` to `last`.
std::string firstDifference(const CallerScreen& got, const CallerScreen& want,
                            int first = 1, int last = CallerScreen::kRows) {
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= CallerScreen::kColumns; ++column) {
      const CallerScreen::Cell& a = got.at(row, column);
      const CallerScreen::Cell& b = want.at(row, column);
      if (a == b) continue;
      return "row " + std::to_string(row) + ", column " +
             std::to_string(column) + ": \"" + a.glyph + "\" " +
             std::to_string(a.foreground) + "/" + std::to_string(a.background) +
             " against \"" + b.glyph + "\" " + std::to_string(b.foreground) +
             "/" + std::to_string(b.background) + "\n" + got.dump() + "\n" +
             want.dump();
    }
  }
  return {};
}

class KaldoorHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (DoorWay way : kWays) {
      const std::string why = DoorHost::unavailable(way);
      if (!why.empty()) GTEST_SKIP() << why;
    }
  }

  DoorStart start(std::vector<std::string> options = {}) {
    DoorStart start;
    start.program = KALDOOR_PROGRAM;
    start.board = board_.path();
    start.options = std::move(options);
    return start;
  }

  TemporaryDirectory board_;
};

TEST_F(KaldoorHostTest, KeysMoveTheDayAndQEnds) {
  CallerScreen firstOfAll;
  for (DoorWay way : kWays) {
    SCOPED_TRACE(nameOf(way));
    // In UTF-8, so that the terminal shows the frames' characters too.
    DoorHost host(way, start({"--utf8"}));
    ASSERT_TRUE(host.waitFor(monthShown)) << host.screen().dump();
    const CallerScreen first = host.screen();
    EXPECT_EQ(first.rowText(1), std::string(33, ' ') + "January 2027");
    EXPECT_EQ(first.rowText(3),
              "      Sun       Mon       Tue       Wed       Thu       Fri  "
              "     Sat");
    struct Expected {
      int day;
      std::string text;  // the mark, the digits, the mark
      int foreground, background;
    };
    // Today chosen, in brackets; New Year's Day and Martin Luther King Day
    // in light red; another day in grey.
    const Expected cells[] = {
        {3, "[ 3]", 0, 7}, {1, "  1 ", 12, 0}, {18, " 18 ", 12, 0},
        {2, "  2 ", 7, 0}, {31, " 31 ", 7, 0},
    };
    for (const Expected& e : cells) {
      const DayCell cell = januaryCell(e.day);
      EXPECT_EQ(first.text(cell.row, cell.column, 4), e.text) << e.day;
      const CallerScreen::Cell& digit = first.at(cell.row, cell.column + 2);
      EXPECT_EQ(digit.foreground, e.foreground) << e.day;
      EXPECT_EQ(digit.background, e.background) << e.day;
    }
    EXPECT_EQ(first.rowText(11), " 2027-01-03");
    EXPECT_TRUE(first.shows("days until")) << first.dump();
    // Every way shows the caller the same screen, cell by cell.
    if (way == kWays[0]) {
      firstOfAll = first;
    } else {
      EXPECT_EQ(firstDifference(first, firstOfAll), "");
    }

    host.send("\x1b[C");  // right arrow
    ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
      return screen.rowText(11) == " 2027-01-04";
    })) << host.screen().dump();
    host.send("[[[");
    ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
      return screen.rowText(11) == " 2027-01-01  New Year's Day";
    })) << host.screen().dump();
    host.send("q");
    EXPECT_EQ(host.waitForExit(), 0) << host.screen().dump();
    EXPECT_FALSE(host.stillRuns());
    if (way != DoorWay::kTerminal) {
      EXPECT_EQ(host.standardError(), "");
    }
  }
}

}  // namespace
}  // namespace kalendo

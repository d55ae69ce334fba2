// kaldoor started as the board hosts start it: on a socket it inherits
// (DOOR32.SYS comm type 2), in a terminal (comm type 0, handle -1) and on a
// loopback port it connects to (--connect); the caller's screen read back
// cell by cell, the same in every way, and the connection lost at every
// point.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "display/dialect.h"
#include "testing/door_host.h"
#include "testing/host_interpreter.h"
#include "testing/program_run.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"
#include "testing/terminal_session.h"

namespace kalendo {
namespace {

using namespace std::string_literals;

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

// Why the tests on a fast clock are skipped under qemu-user: there
// libfaketime makes poll's waits short but leaves the monotonic clock as it
// is, so that the door's minutes take minutes.
constexpr char kNoFastClock[] =
    "under qemu-user libfaketime does not speed up the monotonic clock";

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
             "/" + std::to_string(b.background) + "\n" + got.rowText(row) +
             "\n" + want.rowText(row);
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

// The board's screen for New Year's Day, in at-codes: cleared, a frame of
// code page 437 in colour, a bright background, an '@' that is no code.
const char kNewYearScreen[] =
    "@CLS@\r\n"
    "@1B@\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF@07@\r\n"
    "@1B@\xB3@1E@ Year 2027 ! @1B@\xB3@07@  write to sysop@here\r\n"
    "@1B@\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9@07@\r\n"
    "@C9@ bright ground @0D@ \x0F magenta\r\n";
constexpr int kNewYearRows = 5;

TEST_F(KaldoorHostTest, KeysMoveTheDayEnterShowsTheScreenAndQEnds) {
  testing::makeDirectory(board_.file("screens"));
  writeFile(board_.file("screens/NEWY.BBS"), kNewYearScreen);
  writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  // The occasion's screen as kalview shows it in a terminal.
  CallerScreen shownByKalview;
  {
    TerminalSession kalview(board_.path(),
                            shellQuote(KALVIEW_PROGRAM) + " screens/NEWY.BBS");
    ASSERT_EQ(kalview.waitForExit(), 0) << kalview.screen().dump();
    shownByKalview = CallerScreen(kalview.screen());
  }
  ASSERT_TRUE(shownByKalview.shows("Year 2027 !")) << shownByKalview.dump();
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
    // Enter: the board's screen, as kalview shows it; a key back.
    host.send("\r");
    ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
      return screen.rowText(kNewYearRows + 1) ==
             "Press a key to go back to the calendar.";
    })) << host.screen().dump();
    EXPECT_EQ(firstDifference(host.screen(), shownByKalview, 1, kNewYearRows),
              "");
    host.send("x");
    ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
      return monthShown(screen) &&
             screen.rowText(11) == " 2027-01-01  New Year's Day";
    })) << host.screen().dump();
    host.send("q");
    EXPECT_EQ(host.waitForExit(), 0) << host.screen().dump();
    EXPECT_FALSE(host.stillRuns());
    if (way != DoorWay::kTerminal) {
      EXPECT_EQ(host.standardError(), "");
    }
  }
}

// The caller goes at every point of the first screen: before it, with a
// part of it read, with all of it shown, and while the door waits to write
// more than the caller reads. Each way the door ends within a second or
// so (the wait here is far longer, for a loaded machine), with status 0,
// and no process is left.
TEST_F(KaldoorHostTest, AHangUpAtAnyPointEndsTheDoor) {
  enum class Point { kAtStart, kMidScreen, kWhileShown, kWhileWriting };
  using HangUp = DoorHost::HangUp;
  struct Case {
    DoorWay way;
    HangUp how;
  };
  const Case cases[] = {
      {DoorWay::kSocketPair, HangUp::kClose},
      {DoorWay::kSocketPair, HangUp::kReset},
      {DoorWay::kConnect, HangUp::kClose},
      {DoorWay::kConnect, HangUp::kReset},
      {DoorWay::kPipes, HangUp::kClose},
      // A broken pipe on standard output, standard input still open.
      {DoorWay::kPipes, HangUp::kCloseOutput},
      // The terminal closed (its exit status is lost with it).
      {DoorWay::kTerminal, HangUp::kClose},
  };
  for (const Case& c : cases) {
    for (Point point : {Point::kAtStart, Point::kMidScreen, Point::kWhileShown,
                        Point::kWhileWriting}) {
      SCOPED_TRACE(nameOf(c.way) + ", hang-up " +
                   std::to_string(static_cast<int>(c.how)) + " at point " +
                   std::to_string(static_cast<int>(point)));
      // A terminal's bytes are read from its screen, not counted.
      if (c.way == DoorWay::kTerminal &&
          (point == Point::kMidScreen || point == Point::kWhileWriting)) {
        continue;
      }
      DoorHost host(c.way, start());
      switch (point) {
        case Point::kAtStart:
          break;
        case Point::kMidScreen:
          // The screen is some 3000 bytes.
          ASSERT_TRUE(host.receive(200));
          break;
        case Point::kWhileShown:
          ASSERT_TRUE(host.waitFor(monthShown)) << host.screen().dump();
          break;
        case Point::kWhileWriting:
          // A screen for each key, far more than the connection holds.
          host.send(std::string(5000, ']'));
          ASSERT_TRUE(host.receive(1000));
          break;
      }
      host.hangUp(c.how);
      // Standard input is still there: the door hears of the broken pipe
      // when it next writes.
      if (c.how == HangUp::kCloseOutput) host.send("]");
      if (c.way == DoorWay::kTerminal) {
        EXPECT_TRUE(host.waitUntilGone());
        continue;
      }
      EXPECT_EQ(host.waitForExit(), 0);
      EXPECT_FALSE(host.stillRuns());
      EXPECT_EQ(host.standardError(), "");
    }
  }
}

// The host's hang-up and termination signals end a door on a socket as one
// on a terminal: status 0, within a second or so.
TEST_F(KaldoorHostTest, AHangUpSignalEndsADoorOnASocket) {
  for (DoorWay way : {DoorWay::kSocketPair, DoorWay::kConnect}) {
    for (int number : {SIGHUP, SIGTERM}) {
      SCOPED_TRACE(nameOf(way) + ", signal " + std::to_string(number));
      DoorHost host(way, start());
      ASSERT_TRUE(host.waitFor(monthShown)) << host.screen().dump();
      host.signal(number);
      EXPECT_EQ(host.waitForExit(), 0);
      EXPECT_FALSE(host.stillRuns());
      EXPECT_EQ(host.standardError(), "");
    }
  }
}

// A caller who reads nothing while the door has more to write is gone once
// nothing has gone through for 30 seconds, however long the idle limit: on
// a clock 60 times as fast.
TEST_F(KaldoorHostTest, ACallerWhoReadsNothingIsTakenAsGone) {
  if (testing::kUnderQemu) GTEST_SKIP() << kNoFastClock;
  writeFile(board_.file("KALENDO.INI"), "door-idle = 1440\r\n");
  for (DoorWay way :
       {DoorWay::kSocketPair, DoorWay::kConnect, DoorWay::kPipes}) {
    SCOPED_TRACE(nameOf(way));
    DoorStart stalled = start();
    stalled.faketime = "@2027-01-03 08:00:00 x60";
    DoorHost host(way, stalled);
    host.send(std::string(5000, ']'));
    EXPECT_EQ(host.waitForExit(), 0);
    EXPECT_FALSE(host.stillRuns());
    EXPECT_EQ(host.standardError(), "");
  }
}

// The idle limit and the time left end the door with a line that says why,
// on a clock 60 times as fast: a minute is a second.
TEST_F(KaldoorHostTest, EndsAnIdleCallerAndOneOutOfTime) {
  if (testing::kUnderQemu) GTEST_SKIP() << kNoFastClock;
  struct Case {
    const char* settings;
    const char* minutesLeft;
    const char* line;
  };
  const Case cases[] = {
      {"door-idle = 1\r\n", "30",
       "No key pressed for too long: back to the board."},
      {"door-idle = 5\r\n", "1", "Your time on the board is up."},
  };
  for (const Case& c : cases) {
    writeFile(board_.file("KALENDO.INI"), c.settings);
    for (DoorWay way : kWays) {
      SCOPED_TRACE(nameOf(way) + ": " + c.line);
      DoorStart limited = start();
      limited.faketime = "@2027-01-03 08:00:00 x60";
      limited.door32Rest = "0\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n" +
                           std::string(c.minutesLeft) + "\r\n1\r\n1\r\n";
      DoorHost host(way, limited);
      EXPECT_EQ(host.waitForExit(), 0);
      const std::string line = c.line;
      EXPECT_TRUE(host.waitFor([&line](const CallerScreen& screen) {
        return screen.shows(line);
      })) << host.screen().dump();
      EXPECT_FALSE(host.stillRuns());
    }
  }
}

// A telnet client's option requests on the socket are answered at once and
// never shown; keys after them still move the day.
TEST_F(KaldoorHostTest, AnswersATelnetClientsRequests) {
  DoorHost host(DoorWay::kSocketPair, start({"--utf8"}));
  ASSERT_TRUE(host.waitFor(monthShown)) << host.screen().dump();
  const CallerScreen before = host.screen();
  // DO TERMINAL-TYPE, WILL NAWS, DO ECHO, a subnegotiation, then ']'.
  host.send(
      "\xff\xfd\x18\xff\xfb\x1f\xff\xfd\x01\xff\xfa\x18\x00xterm\xff\xf0]"s);
  ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
    return screen.rowText(11) == " 2027-01-04";
  })) << host.screen().dump();
  EXPECT_EQ(host.telnetCommands(), "\xff\xfc\x18\xff\xfe\x1f\xff\xfb\x01");
  // Nothing of them on the screen: back on today, it is the first screen
  // but for the greeting.
  host.send("[");
  ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
    return screen.rowText(11) == " 2027-01-03";
  }));
  EXPECT_EQ(firstDifference(host.screen(), before, 3), "");
  host.send("q");
  EXPECT_EQ(host.waitForExit(), 0);
}

// On the telnet socket a byte 0xFF of the door's text goes as IAC IAC, so
// that the client shows it and takes it for no command: here a no-break
// space of the board's banner, 0xFF in code page 437.
TEST_F(KaldoorHostTest, SendsTheByte0xFFAsTelnetData) {
  writeFile(board_.file("KALENDO.INI"),
            "banner = KALENDO\xc2\xa0"
            "Board\r\n");
  DoorHost host(DoorWay::kSocketPair, start());
  ASSERT_TRUE(host.waitFor(monthShown)) << host.screen().dump();
  EXPECT_NE(host.received().find("KALENDO\xff"
                                 "Board"),
            std::string::npos)
      << host.received();
  EXPECT_EQ(host.telnetCommands(), "");
  host.send("q");
  EXPECT_EQ(host.waitForExit(), 0);
}

// The descriptor that a test's child inherits: `descriptor` with its
// close-on-exec flag cleared.
int inherited(int descriptor) {
  fcntl(descriptor, F_SETFD, 0);
  return descriptor;
}

std::string door32(const std::string& handle, const std::string& minutes) {
  return "2\r\n" + handle + "\r\n0\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n" +
         minutes + "\r\n1\r\n1\r\n";
}

// Reads `descriptor` to its end.
std::string readToEnd(int descriptor) {
  std::string bytes;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(descriptor, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// A DOOR32.SYS whose handle is no open socket: one line naming the file,
// its line and the handle, status 2.
TEST(KaldoorSocketTest, RefusesAHandleThatIsNoSocket) {
  TemporaryDirectory board;
  writeFile(board.file("plain.txt"), "text\n");
  const int file = inherited(open(board.file("plain.txt").c_str(), O_RDONLY));
  const int folder = inherited(open(board.path().c_str(), O_RDONLY));
  int pipeEnds[2], datagrams[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, datagrams), 0);
  int closed = 900;  // a number that no file is open by
  while (fcntl(closed, F_GETFD) != -1) ++closed;
  struct Case {
    int handle;
    std::string reason;
  };
  const Case cases[] = {
      {file, "is no open socket: it is a file"},
      {folder, "is no open socket: it is a folder"},
      {pipeEnds[0], "is no open socket: it is a pipe"},
      {closed, "is no open socket: no file is open by that number"},
      {datagrams[0], "is no connected stream socket, as a caller's is"},
  };
  for (const Case& c : cases) {
    const std::string handle = std::to_string(c.handle);
    writeFile(board.file("DOOR32.SYS"), door32(handle, "30"));
    const testing::ProgramResult result =
        testing::runProgram({KALDOOR_PROGRAM, "DOOR32.SYS"}, board.path());
    EXPECT_EQ(result.exitStatus, 2) << handle;
    EXPECT_EQ(result.standardError, "kaldoor: \"DOOR32.SYS\", line 2: handle " +
                                        handle + " " + c.reason + "\n");
    EXPECT_EQ(result.standardOutput, "");
  }
  for (int descriptor :
       {file, folder, pipeEnds[0], pipeEnds[1], datagrams[0], datagrams[1]}) {
    close(descriptor);
  }
}

// A drop file that is broken after its first two lines, or missing with
// --connect: the reason on standard error, status 2, and a line to the
// caller on the socket, which the door never read from.
TEST(KaldoorSocketTest, TellsTheCallerOnASocketWhenTheDropFileIsBroken) {
  TemporaryDirectory board;
  const std::string said =
      "\r\nThe calendar cannot start: the board's door is set up wrongly. "
      "Back to the board.\r\n";
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  writeFile(board.file("DOOR32.SYS"),
            door32(std::to_string(inherited(pair[1])), "soon"));
  const testing::ProgramResult inherited =
      testing::runProgram({KALDOOR_PROGRAM, "DOOR32.SYS"}, board.path());
  close(pair[1]);
  EXPECT_EQ(inherited.exitStatus, 2);
  EXPECT_EQ(inherited.standardError,
            "kaldoor: \"DOOR32.SYS\", line 9: \"soon\" is not the minutes "
            "left (a number from 0 to 527040)\n");
  EXPECT_EQ(readToEnd(pair[0]), said);
  close(pair[0]);

  // --connect, and no drop file at all.
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));
  // The connection waits in the listener's queue until it is taken.
  testing::makeDirectory(board.file("empty"));
  const testing::ProgramResult connected = testing::runProgram(
      {KALDOOR_PROGRAM, "--connect", port, "DOOR32.SYS"}, board.file("empty"));
  EXPECT_EQ(connected.exitStatus, 2);
  EXPECT_NE(connected.standardError.find("\"DOOR32.SYS\""), std::string::npos)
      << connected.standardError;
  const int caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(caller, 0);
  EXPECT_EQ(readToEnd(caller), said);
  close(caller);
  close(listener);
}

// --connect to a port where nothing listens: one line naming it, status 2;
// a value that is no port is refused with the usage.
TEST(KaldoorSocketTest, NamesAPortWhereNothingListens) {
  TemporaryDirectory board;
  writeFile(board.file("DOOR32.SYS"), door32("-1", "30"));
  // A port that was free a moment ago.
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address),
            0);
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length),
            0);
  close(probe);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const testing::ProgramResult refused = testing::runProgram(
      {KALDOOR_PROGRAM, "--connect", port, "DOOR32.SYS"}, board.path());
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_EQ(refused.standardError,
            "kaldoor: cannot connect to port " + port +
                " on the loopback (127.0.0.1): Connection refused\n");
  for (const char* value : {"0", "65536", "-1", "80x", ""}) {
    const testing::ProgramResult result = testing::runProgram(
        {KALDOOR_PROGRAM, "--connect", value, "DOOR32.SYS"}, board.path());
    EXPECT_EQ(result.exitStatus, 2) << value;
    EXPECT_EQ(result.standardError,
              "kaldoor: --connect \"" + std::string(value) +
                  "\" is not a TCP port (a number from 1 to 65535); usage: "
                  "kaldoor [-C DIR] [--utf8] [--connect PORT] DROPFILE | "
                  "--help | --version\n");
  }
}

// Enter on New Year's Day, in the board's code page on a socket (in UTF-8
// in the terminal), on every way a host starts the door: the caller sees
// the screen as the host shows the file, cell by cell, and a key goes back
// to the month.
TEST_F(KaldoorHostTest, EnterShowsTheScreenAsTheHostShowsTheFile) {
  const std::string file =
      "@CLS@\r\n"
      "@1E@\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB@07@ \x84 \x94 \x81\r\n"
      "@1E@\xBA@1F@ 2027 @1E@\xBA@07@ sysop@board 100%\r\n"
      "@1E@\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC@07@\r\n";
  testing::makeDirectory(board_.file("screens"));
  writeFile(board_.file("screens/NEWY.BBS"), file);
  writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  const CallerScreen want(testing::interpretAsHost(file, Dialect::kAtCodes));
  for (DoorWay way : kWays) {
    SCOPED_TRACE(nameOf(way));
    // The terminal is UTF-8: there the door writes UTF-8 as well.
    DoorHost host(way, start(way == DoorWay::kTerminal
                                 ? std::vector<std::string>{"--utf8"}
                                 : std::vector<std::string>{}));
    ASSERT_TRUE(host.waitFor(monthShown)) << host.screen().dump();
    host.send("[[\r");
    ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
      return screen.rowText(5) == "Press a key to go back to the calendar.";
    })) << host.screen().dump();
    EXPECT_EQ(firstDifference(host.screen(), want, 1, 4), "");
    host.send("x");
    ASSERT_TRUE(host.waitFor([](const CallerScreen& screen) {
      return screen.rowText(11) == " 2027-01-01  New Year's Day";
    })) << host.screen().dump();
    host.send("q");
    EXPECT_EQ(host.waitForExit(), 0) << host.screen().dump();
  }
}

}  // namespace
}  // namespace kalendo

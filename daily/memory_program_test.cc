// Memory as the built programs meet it: a list of little but blank lines
// takes no room for the lines it does not hold, and memory that runs out
// ends a program with one line and status 1, never with an abort.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::ProgramResult;
using testing::readFile;
using testing::runProgram;
using testing::snapshot;
using testing::TemporaryDirectory;
using testing::writeFile;

constexpr char kRule[] = "XMAS Dec 25 = Christmas -> Christmas\r\n";

// A board whose one list has Christmas alone: on any day kalendo replaces
// the display file, with the screen or with the countdown to Christmas. The
// programs run on the real date, as a fixed one would take them through
// another start on Windows (testing/program_run.h).
class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::makeDirectory(board_.file("screens"));
    writeFile(board_.file("screens/XMAS.BBS"), "Merry Christmas\r\n");
    writeFile(board_.file("HELLO1.BBS"), "old\r\n");
    writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
    writeFile(board_.file("KALENDO.INI"), "occasions = board.occ\r\n");
  }

  TemporaryDirectory board_;
};

// The largest occasions file there may be, one rule and then a million
// blank lines, read by builds that may hold 16 MB at once, far less than
// room for a rule a line would take: the list takes what its one rule needs.
TEST_F(MemoryTest, BlankLinesTakeNoRoomOfTheirOwn) {
  std::string list = kRule;
  list.resize(std::size_t{1} << 20, '\n');
  writeFile(board_.file("board.occ"), list);
  struct Case {
    const char* name;
    std::vector<std::string> argv;
  } kCases[] = {
      {"kallist", {KALLIST_MEMORY_LIMITED, "1995"}},
      {"kallist --days", {KALLIST_MEMORY_LIMITED, "--days", "1995"}},
      {"kalendo", {KALENDO_MEMORY_LIMITED}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = runProgram(
        c.argv, board_.path(), "", {"KALENDO_TEST_MEMORY_LIMIT=16000000"});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
  }
  EXPECT_NE(readFile(board_.file("HELLO1.BBS")), "old\r\n");
}

// Builds of the four programs that may hold 1 MB at once, given files and
// input that take more: each says so in one line and ends with status 1,
// having written nothing; without the limit each runs to the end.
TEST_F(MemoryTest, RunningOutOfMemoryIsOneLineAndStatusOne) {
  std::string list = kRule;
  while (list.size() < 1000000) list += "# a comment that fills the list\r\n";
  writeFile(board_.file("board.occ"), list);
  std::string screen;
  while (screen.size() < 1000000) screen += "Merry Christmas\r\n";
  writeFile(board_.file("big.ans"), screen);
  const std::string longAnswer = std::string(1100000, 'x') + "/\nHELLO1.BBS\n";
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string input;
  } kCases[] = {
      {"kalendo", {KALENDO_MEMORY_LIMITED}, ""},
      {"kallist", {KALLIST_MEMORY_LIMITED, "1995"}, ""},
      {"kalview", {KALVIEW_MEMORY_LIMITED, "--dialect", "ansi", "big.ans"}, ""},
      {"kalsetup", {KALSETUP_MEMORY_LIMITED}, longAnswer},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::map<std::string, std::string> before = snapshot(board_.path());
    const ProgramResult failed = runProgram(
        c.argv, board_.path(), c.input, {"KALENDO_TEST_MEMORY_LIMIT=1000000"});
    EXPECT_EQ(failed.signal, 0);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_EQ(failed.standardError, std::string(c.name) + ": out of memory\n");
    EXPECT_EQ(snapshot(board_.path()), before);
    const ProgramResult unlimited = runProgram(c.argv, board_.path(), c.input);
    EXPECT_EQ(unlimited.signal, 0);
    EXPECT_EQ(unlimited.exitStatus, 0) << unlimited.standardError;
  }
}

}  // namespace
}  // namespace kalendo

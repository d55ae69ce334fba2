// kaldoor as a host starts it, its caller on pipes: the drop file's errors,
// the end of input, and that it writes no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_io.h"
#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::fakeDateEnvironment;
using testing::ProgramResult;
using testing::runProgram;
using testing::TemporaryDirectory;
using testing::writeFile;

constexpr char kDoor32[] =
    "0\r\n-1\r\n0\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n30\r\n0\r\n1\r\n";

TEST(KaldoorProgramTest, RefusesADropFileItCannotUse) {
  TemporaryDirectory board;
  writeFile(board.file("DOOR32.SYS"), "0\r\n-1\r\n");
  writeFile(board.file("dorinfo1.def"), "Board\r\n");
  testing::makeDirectory(board.file("serial"));
  writeFile(board.file("serial/DOOR32.SYS"),
            "1\r\n3\r\n0\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n30\r\n1\r\n1\r\n");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {{"DOOR32.SYS"},
       2,
       "kaldoor: \"DOOR32.SYS\", line 3: missing: DOOR32.SYS has at least 11 "
       "lines, this one 2\n"},
      {{"dorinfo1.def"},
       2,
       "kaldoor: \"dorinfo1.def\", line 2: missing: DORINFOn.DEF has at least "
       "12 lines, this one 1\n"},
      {{"serial/DOOR32.SYS"},
       2,
       "kaldoor: \"serial/DOOR32.SYS\", line 1: comm type 1 is a serial port, "
       "which kaldoor does not drive\n"},
      {{},
       2,
       "kaldoor: no DROPFILE given; usage: kaldoor [-C DIR] [--utf8] "
       "[--connect PORT] DROPFILE | --help | --version\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {KALDOOR_PROGRAM};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProgramResult result = runProgram(argv, board.path(), "");
    EXPECT_EQ(result.exitStatus, c.status) << argv.back();
    EXPECT_EQ(result.standardError, c.error);
    EXPECT_EQ(result.standardOutput, "") << argv.back();
  }
  // A file that is not there: one line naming it.
  const ProgramResult missing =
      runProgram({KALDOOR_PROGRAM, "CHAIN.TXT"}, board.path(), "");
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_EQ(missing.standardError.rfind("kaldoor: ", 0), 0u);
  EXPECT_NE(missing.standardError.find("\"CHAIN.TXT\""), std::string::npos);
  EXPECT_EQ(missing.standardError.find('\n'), missing.standardError.size() - 1);
}

TEST(KaldoorProgramTest, TheEndOfInputEndsTheDoorAndNoFileIsWritten) {
  TemporaryDirectory board;
  writeFile(board.file("DOOR32.SYS"), kDoor32);
  writeFile(board.file("KALENDO.INI"), "door-idle = 1\r\n");
  // Keys, then the end of input, as a caller who hangs up after them: a
  // plain caller (emulation 0) gets lists, no escape codes.
  const ProgramResult result =
      runProgram({KALDOOR_PROGRAM, "-C", board.path(), "DOOR32.SYS"},
                 board.path(), "]]", fakeDateEnvironment("2027-01-03"));
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(result.standardOutput.find('\x1b'), std::string::npos);
  EXPECT_NE(result.standardOutput.find("Day 2027-01-05"), std::string::npos)
      << result.standardOutput;
  std::vector<std::string> names = folderNames(board.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DOOR32.SYS", "KALENDO.INI"}));
}

}  // namespace
}  // namespace kalendo

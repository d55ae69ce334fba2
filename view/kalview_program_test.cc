// The built kalview program: how KALENDO.INI in the current directory stops
// it before anything is shown.
#include <gtest/gtest.h>

#include <string>

#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::ProgramResult;
using testing::runProgram;
using testing::TemporaryDirectory;
using testing::writeFile;

TEST(KalviewProgramTest, SettingsFileIsReadBeforeTheDisplayFile) {
  TemporaryDirectory board;
  writeFile(board.file("HELLO1.BBS"), "@CLS@\r\n@1E@Hello@0F@\r\n");
  const ProgramResult shown =
      runProgram({KALVIEW_PROGRAM, "HELLO1.BBS"}, board.path());
  EXPECT_EQ(shown.exitStatus, 0) << shown.standardError;
  EXPECT_NE(shown.standardOutput.find("Hello"), std::string::npos);

  struct Case {
    std::string settings;
    int exitStatus;
    std::string standardError;
  } kCases[] = {
      {"; dialect = at-codes\r\n", 0, ""},
      {"dialect = at-codes\r\n", 0, ""},
      {"\r\ndialekt = at-codes\r\n", 1,
       "kalview: KALENDO.INI line 2: unknown setting \"dialekt\"\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.settings);
    writeFile(board.file("KALENDO.INI"), c.settings);
    const ProgramResult result =
        runProgram({KALVIEW_PROGRAM, "HELLO1.BBS"}, board.path());
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.standardError, c.standardError);
    EXPECT_EQ(result.standardOutput,
              c.exitStatus == 0 ? shown.standardOutput : "");
  }
}

}  // namespace
}  // namespace kalendo

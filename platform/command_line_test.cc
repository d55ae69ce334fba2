// --help and --version of the four built programs: the answer on standard
// output, status 0, and nothing read or written in the board's directory.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "kalendo_config.h"
#include "testing/program_run.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::fakeDateEnvironment;
using testing::ProgramResult;
using testing::runProgram;
using testing::snapshot;
using testing::TemporaryDirectory;
using testing::writeFile;

TEST(CommandLineTest, EveryProgramAnswersHelpAndVersion) {
  const struct {
    const char* name;
    const char* path;
    const char* usage;  // the first line of --help
  } kPrograms[] = {
      {"kalendo", KALENDO_PROGRAM, "usage: kalendo [--help | --version]\n"},
      {"kalsetup", KALSETUP_PROGRAM, "usage: kalsetup [--help | --version]\n"},
      {"kallist", KALLIST_PROGRAM, "usage: kallist [--days] [YEAR]\n"},
      {"kalview", KALVIEW_PROGRAM,
       "usage: kalview [--dialect NAME] [--to DIALECT] FILE\n"},
  };
  for (const auto& program : kPrograms) {
    SCOPED_TRACE(program.name);
    // A board on which kalendo, run for real, would rewrite HELLO1.BBS and
    // kalsetup, given the input, would rewrite KALENDO.CFG; its KALENDO.INI
    // stops any program that reads it.
    TemporaryDirectory board;
    writeFile(board.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
    writeFile(board.file("HELLO1.BBS"), "old\r\n");
    writeFile(board.file("KALENDO.INI"), "no such setting = 1\r\n");
    const auto before = snapshot(board.path());
    const auto run = [&](const std::string& option) {
      return runProgram({program.path, option}, board.path(), "new/\nnew\n",
                        fakeDateEnvironment("1993-01-02"));
    };

    const ProgramResult version = run("--version");
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.standardOutput,
              std::string(program.name) + " " + kVersion + "\n");
    EXPECT_EQ(version.standardError, "");

    const ProgramResult help = run("--help");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.standardOutput.starts_with(program.usage))
        << help.standardOutput;
    EXPECT_NE(help.standardOutput.find("--version"), std::string::npos)
        << help.standardOutput;
    EXPECT_TRUE(help.standardOutput.ends_with(".\n")) << help.standardOutput;
    EXPECT_EQ(help.standardError, "");

    // Windows' own spelling of --help; on POSIX a file's name, never help.
    const ProgramResult slash = run("/?");
    if (testing::kOnWindows) {
      EXPECT_EQ(slash.exitStatus, 0);
      EXPECT_EQ(slash.standardOutput, help.standardOutput);
      EXPECT_EQ(slash.standardError, "");
    } else {
      EXPECT_NE(slash.exitStatus, 0);
      EXPECT_EQ(slash.standardOutput, "");
    }

    EXPECT_EQ(snapshot(board.path()), before);
  }
}

TEST(CommandLineTest, VersionIsTheProjectsDottedNumber) {
  EXPECT_TRUE(
      std::regex_match(kVersion, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
      << kVersion;
  EXPECT_EQ(versionText("kalview"), std::string("kalview ") + kVersion + "\n");
}

}  // namespace
}  // namespace kalendo

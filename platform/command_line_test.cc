// --help and --version of the four built programs: the answer on standard
// output, status 0, and nothing read or written in the board's directory.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "kalendo_config.h"
#include "testing/program_run.h"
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
      {"kallist", KALLIST_PROGRAM,
       "usage: kallist [--days] [YEAR] | --occasions | --help | --version\n"},
      {"kalview", KALVIEW_PROGRAM,
       "usage: kalview [--dialect NAME] [--to DIALECT] FILE | --help | "
       "--version\n"},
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

    EXPECT_EQ(snapshot(board.path()), before);
  }
}

// The usage line, of --help and of a refused command line alike (kalendo and
// kalsetup refuse any argument in a line of their own), names every option
// that the program takes, and no other.
TEST(CommandLineTest, UsageNamesEveryOptionTaken) {
  const struct {
    const char* name;
    const char* path;
    // Each option taken, with what it needs to run to the end.
    std::vector<std::vector<std::string>> options;
    bool refusalShowsUsage;
  } kPrograms[] = {
      {"kalendo", KALENDO_PROGRAM, {{"--help"}, {"--version"}}, false},
      {"kalsetup", KALSETUP_PROGRAM, {{"--help"}, {"--version"}}, false},
      {"kallist",
       KALLIST_PROGRAM,
       {{"--days", "1995"}, {"--occasions"}, {"--help"}, {"--version"}},
       true},
      {"kalview",
       KALVIEW_PROGRAM,
       {{"--dialect", "ansi", "screen.txt"},
        {"--to", "ansi", "screen.txt"},
        {"--help"},
        {"--version"}},
       true},
  };
  const std::regex option("--[a-z-]+");
  for (const auto& program : kPrograms) {
    SCOPED_TRACE(program.name);
    TemporaryDirectory board;
    writeFile(board.file("screen.txt"), "Hello\r\n");
    const ProgramResult help =
        runProgram({program.path, "--help"}, board.path());
    const std::string usage =
        help.standardOutput.substr(0, help.standardOutput.find('\n'));
    ASSERT_TRUE(usage.starts_with("usage: ")) << help.standardOutput;
    std::vector<std::string> named;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
      named.push_back(it->str());
    }
    std::vector<std::string> taken;
    for (const std::vector<std::string>& arguments : program.options) {
      SCOPED_TRACE(arguments.front());
      std::vector<std::string> argv = {program.path};
      argv.insert(argv.end(), arguments.begin(), arguments.end());
      const ProgramResult result = runProgram(argv, board.path());
      EXPECT_EQ(result.exitStatus, 0) << result.standardError;
      taken.push_back(arguments.front());
    }
    std::sort(named.begin(), named.end());
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(named, taken) << usage;
    const ProgramResult refused =
        runProgram({program.path, "--no-such-option"}, board.path());
    EXPECT_EQ(refused.exitStatus, 2);
    if (program.refusalShowsUsage) {
      EXPECT_NE(refused.standardError.find(usage), std::string::npos)
          << refused.standardError;
    }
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

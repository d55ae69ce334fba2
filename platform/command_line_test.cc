// --help and --version of the four built programs: the answer on standard
// output, status 0, and nothing read or written in the board's directory.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
using testing::readFile;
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
      {"kalendo", KALENDO_PROGRAM,
       "usage: kalendo [-C DIR] [--help | --version]\n"},
      {"kalsetup", KALSETUP_PROGRAM, "usage: kalsetup [--help | --version]\n"},
      {"kallist", KALLIST_PROGRAM,
       "usage: kallist [-C DIR] [--days] [YEAR] | --occasions | --help | "
       "--version\n"},
      {"kalview", KALVIEW_PROGRAM,
       "usage: kalview [-C DIR] [--dialect NAME] [--to DIALECT] FILE | --help "
       "| --version\n"},
      {"kaldoor", KALDOOR_PROGRAM,
       "usage: kaldoor [-C DIR] [--utf8] [--connect PORT] DROPFILE | --help | "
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

// The usage line, of --help and of a refused command line alike, names
// every option that the program takes, and no other.
TEST(CommandLineTest, UsageNamesEveryOptionTaken) {
  const struct {
    const char* name;
    const char* path;
    // Each option taken, with what it needs to run to the end.
    std::vector<std::vector<std::string>> options;
  } kPrograms[] = {
      {"kalendo",
       KALENDO_PROGRAM,
       {{"-C", ".", "--version"}, {"--help"}, {"--version"}}},
      {"kalsetup", KALSETUP_PROGRAM, {{"--help"}, {"--version"}}},
      {"kallist",
       KALLIST_PROGRAM,
       {{"-C", ".", "--version"},
        {"--days", "1995"},
        {"--occasions"},
        {"--help"},
        {"--version"}}},
      {"kalview",
       KALVIEW_PROGRAM,
       {{"-C", ".", "--version"},
        {"--dialect", "ansi", "screen.txt"},
        {"--to", "ansi", "screen.txt"},
        {"--help"},
        {"--version"}}},
      // A caller who is gone at once: the end of input ends the door.
      {"kaldoor",
       KALDOOR_PROGRAM,
       {{"-C", ".", "DOOR32.SYS"},
        {"--utf8", "DOOR32.SYS"},
        {"--connect", "1", "--version"},
        {"--help"},
        {"--version"}}},
  };
  // A short option or a long one, where a word of the usage starts.
  const std::regex option("(?:^|[ [|])(-[A-Za-z]|--[a-z][a-z0-9-]*)");
  for (const auto& program : kPrograms) {
    SCOPED_TRACE(program.name);
    TemporaryDirectory board;
    writeFile(board.file("screen.txt"), "Hello\r\n");
    writeFile(board.file("DOOR32.SYS"),
              "0\r\n-1\r\n0\r\nHost\r\n1\r\nA\r\na\r\n1\r\n9\r\n1\r\n1\r\n");
    const ProgramResult help =
        runProgram({program.path, "--help"}, board.path());
    const std::string usage =
        help.standardOutput.substr(0, help.standardOutput.find('\n'));
    ASSERT_TRUE(usage.starts_with("usage: ")) << help.standardOutput;
    std::vector<std::string> named;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
      named.push_back((*it)[1].str());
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
    EXPECT_EQ(refused.standardError,
              std::string(program.name) +
                  ": unknown option \"--no-such-option\"; " + usage + "\n");
  }
}

// A board whose KALENDO.CFG and KALENDO.INI use relative paths only, so that
// they mean something only when read in the board's folder.
void writeRelativeBoard(TemporaryDirectory& board) {
  testing::makeDirectory(board.file("screens"));
  writeFile(board.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  writeFile(board.file("KALENDO.INI"),
            "occasions = mine.occ\r\ndialect = plain\r\n");
  writeFile(board.file("mine.occ"),
            "BDAY  Jan 20  = Board Birthday  -> Board Birthday\r\n");
}

// Each program started elsewhere with -C (or --board) does what it does when
// started in the board's folder: kalendo writes the same display file there,
// kallist lists the board's own occasions, kalview finds a relative file.
TEST(CommandLineTest, BoardFolderActsAsIfStartedThere) {
  TemporaryDirectory elsewhere;
  TemporaryDirectory board;
  writeRelativeBoard(board);
  const auto run = [&](std::vector<std::string> arguments,
                       const std::string& where) {
    return runProgram(arguments, where, "", fakeDateEnvironment("1993-01-02"));
  };

  const ProgramResult inside = run({KALENDO_PROGRAM}, board.path());
  ASSERT_EQ(inside.exitStatus, 0) << inside.standardError;
  const std::string there = readFile(board.file("HELLO1.BBS"));
  EXPECT_NE(there.find("Board Birthday"), std::string::npos) << there;
  std::filesystem::remove(board.file("HELLO1.BBS"));
  const ProgramResult outside =
      run({KALENDO_PROGRAM, "-C", board.path()}, elsewhere.path());
  EXPECT_EQ(outside.exitStatus, 0) << outside.standardError;
  EXPECT_EQ(outside.standardOutput, inside.standardOutput);
  EXPECT_EQ(readFile(board.file("HELLO1.BBS")), there);
  EXPECT_EQ(snapshot(elsewhere.path()), snapshot(TemporaryDirectory().path()));

  const ProgramResult listed =
      run({KALLIST_PROGRAM, "--days", "1993"}, board.path());
  ASSERT_EQ(listed.exitStatus, 0) << listed.standardError;
  for (const char* option : {"-C", "--board"}) {
    SCOPED_TRACE(option);
    const ProgramResult list =
        run({KALLIST_PROGRAM, "--days", option, board.path(), "1993"},
            elsewhere.path());
    EXPECT_EQ(list.exitStatus, 0) << list.standardError;
    EXPECT_EQ(list.standardOutput, listed.standardOutput);
  }

  const ProgramResult shown = run(
      {KALVIEW_PROGRAM, "--to", "plain", "HELLO1.BBS", "--board", board.path()},
      elsewhere.path());
  EXPECT_EQ(shown.exitStatus, 0) << shown.standardError;
  EXPECT_EQ(shown.rawStandardOutput, there);
}

// A board folder that cannot be used, or an option without its folder, is
// one line and status 2, with nothing written anywhere.
TEST(CommandLineTest, BoardFolderThatCannotBeUsedIsStatusTwo) {
  TemporaryDirectory board;
  writeRelativeBoard(board);
  writeFile(board.file("plain file"), "x\r\n");
  const auto before = snapshot(board.path());
  const struct {
    std::vector<std::string> arguments;
    std::string error;  // after "PROGRAM: "
    bool usage;         // followed by "; " and the usage line
  } kCases[] = {
      {{"-C", board.file("missing")},
       "cannot list the folder \"" + board.file("missing") +
           "\": " + testing::kNoSuchFolder.text(),
       false},
      // wine lists a plain file's "FILE\\*" as an invalid name.
      {{"--board", board.file("plain file")},
       "cannot list the folder \"" + board.file("plain file") + "\": " +
           (testing::kOnWindows ? testing::kInvalidName : testing::kNotAFolder)
               .text(),
       false},
      {{"-C"}, "-C needs the board's folder", true},
      {{"--board"}, "--board needs the board's folder", true},
      {{"-C", board.path(), "--board", board.path()},
       "the board's folder is given twice",
       true},
      {{"--board=" + board.path(), "-C" + board.path()},
       "the board's folder is given twice",
       true},
  };
  const std::map<std::string, std::string> kUsage = {
      {KALENDO_PROGRAM, "usage: kalendo [-C DIR] [--help | --version]"},
      {KALLIST_PROGRAM,
       "usage: kallist [-C DIR] [--days] [YEAR] | --occasions | --help | "
       "--version"},
  };
  for (const char* program : {KALENDO_PROGRAM, KALLIST_PROGRAM}) {
    for (const auto& c : kCases) {
      std::vector<std::string> arguments = {program};
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      SCOPED_TRACE(std::string(program) + " " + c.arguments.front());
      const ProgramResult result = runProgram(
          arguments, board.path(), "", fakeDateEnvironment("1993-01-02"));
      EXPECT_EQ(result.exitStatus, 2);
      EXPECT_EQ(result.standardOutput, "");
      const std::string name =
          std::filesystem::path(program).stem().string() + ": ";
      EXPECT_EQ(
          result.standardError,
          name + c.error + (c.usage ? "; " + kUsage.at(program) : "") + "\n");
    }
  }
  EXPECT_EQ(snapshot(board.path()), before);
}

// The options of every program are read as GNU programs read theirs.
TEST(CommandLineTest, OptionsAreReadAsGnuProgramsReadThem) {
  constexpr OptionSpec kFlag{"--days", 0, ""};
  constexpr OptionSpec kNamed{"--to", 0, "the dialect to write"};
  constexpr OptionSpec kOptions[] = {kBoardOption, kFlag, kNamed};
  const struct {
    std::vector<std::string> arguments;
    // "NAME=VALUE" for each option read, in order, then "| " and each
    // operand; or "help", "version"; or "error: REASON".
    std::string read;
  } kCases[] = {
      {{}, ""},
      {{"-C", "dir"}, "--board=dir"},
      {{"-Cdir"}, "--board=dir"},
      {{"--board", "dir"}, "--board=dir"},
      {{"--board=dir"}, "--board=dir"},
      {{"--board="}, "--board="},
      {{"-C", "-x"}, "--board=-x"},  // a value may start with "-"
      {{"--board", "--days"}, "--board=--days"},
      {{"-C=x"}, "--board==x"},
      {{"a", "--days", "b", "--to", "ansi"}, "--days= --to=ansi | a b"},
      {{"-", "--days"}, "--days= | -"},
      {{"--", "-C", "x", "--days"}, "| -C x --days"},
      {{"--days", "--", "--"}, "--days= | --"},
      {{"x", "--help", "--bogus"}, "help"},
      {{"--version", "--help"}, "version"},
      {{"-Cdir", "--version", "-x"}, "version"},
      {{"--", "--help"}, "| --help"},
      {{"-x"}, "error: unknown option \"-x\""},
      {{"-Cdir", "-x", "--help"}, "error: unknown option \"-x\""},
      {{"--bogus=1"}, "error: unknown option \"--bogus=1\""},
      {{"--board"}, "error: --board needs the board's folder"},
      {{"a", "-C"}, "error: -C needs the board's folder"},
      {{"--to"}, "error: --to needs the dialect to write"},
      {{"--days=yes"}, "error: --days takes no value (got \"--days=yes\")"},
      {{"--help=me"}, "error: --help takes no value (got \"--help=me\")"},
      {{"--days", "--days"}, "error: --days is given twice"},
      {{"-Ca", "--board=b"}, "error: the board's folder is given twice"},
      {{"--helpme"}, "error: unknown option \"--helpme\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CommandLine line;
    std::string error;
    std::string read;
    if (!parseCommandLine(c.arguments, kOptions, &line, &error)) {
      read = "error: " + error;
    } else if (line.standard == StandardOption::kHelp) {
      read = "help";
    } else if (line.standard == StandardOption::kVersion) {
      read = "version";
    } else {
      for (const CommandLine::Given& given : line.options) {
        read += std::string(given.option->name) + "=" + given.value + " ";
      }
      if (!line.operands.empty()) read += "|";
      for (const std::string& operand : line.operands) read += " " + operand;
      if (!read.empty() && read.back() == ' ') read.pop_back();
    }
    EXPECT_EQ(read, c.read);
  }
}

// Every program that reads a board takes its folder in each spelling, and
// one after "--" is no option; --help and --version are answered wherever
// they stand, before anything is read or written.
TEST(CommandLineTest, EveryProgramTakesTheOptionsInEverySpelling) {
  TemporaryDirectory elsewhere;
  TemporaryDirectory board;
  writeRelativeBoard(board);
  writeFile(board.file("-x.BBS"), "Dash\r\n");
  const auto run = [&](std::vector<std::string> arguments,
                       const std::string& where) {
    return runProgram(arguments, where, "", fakeDateEnvironment("1993-01-02"));
  };
  const std::string dir = board.path();
  const std::vector<std::vector<std::string>> kSpellings = {
      {"-C", dir}, {"-C" + dir}, {"--board", dir}, {"--board=" + dir}};
  const struct {
    const char* name;
    std::vector<std::string> command;  // the program and its other arguments
    std::string shows;                 // in its standard output
  } kPrograms[] = {
      {"kalendo", {KALENDO_PROGRAM}, "Done!"},
      {"kallist", {KALLIST_PROGRAM, "1993"}, "BDAY  Board Birthday"},
      {"kalview", {KALVIEW_PROGRAM, "--", "-x.BBS"}, "Dash"},
  };
  for (const auto& program : kPrograms) {
    for (const std::vector<std::string>& spelling : kSpellings) {
      SCOPED_TRACE(std::string(program.name) + " " + spelling.front());
      std::vector<std::string> arguments = program.command;
      arguments.insert(arguments.begin() + 1, spelling.begin(), spelling.end());
      std::filesystem::remove(board.file("HELLO1.BBS"));
      const ProgramResult result = run(arguments, elsewhere.path());
      EXPECT_EQ(result.exitStatus, 0) << result.standardError;
      EXPECT_NE(result.standardOutput.find(program.shows), std::string::npos)
          << result.standardOutput;
      EXPECT_EQ(testing::fileExists(board.file("HELLO1.BBS")),
                program.name == std::string("kalendo"));
    }
  }
  EXPECT_EQ(snapshot(elsewhere.path()), snapshot(TemporaryDirectory().path()));

  const auto before = snapshot(board.path());
  const struct {
    std::vector<std::string> arguments;
    bool help;  // else --version
  } kAnswered[] = {
      {{KALENDO_PROGRAM, "HELLO1.BBS", "--help"}, true},
      {{KALENDO_PROGRAM, "--version", "--help"}, false},
      {{KALENDO_PROGRAM, "-C", board.file("missing"), "--help"}, true},
      {{KALSETUP_PROGRAM, "KALENDO.CFG", "--version"}, false},
      {{KALSETUP_PROGRAM, "--help", "KALENDO.CFG"}, true},
      {{KALLIST_PROGRAM, "--days", "1993", "--version"}, false},
      {{KALVIEW_PROGRAM, "--help", "A.BBS", "B.BBS"}, true},
      {{KALVIEW_PROGRAM, "--to", "klingon", "--version"}, false},
  };
  for (const auto& c : kAnswered) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ProgramResult result = run(c.arguments, board.path());
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    const std::string name =
        std::filesystem::path(c.arguments.front()).stem().string();
    if (c.help) {
      EXPECT_TRUE(result.standardOutput.starts_with("usage: " + name))
          << result.standardOutput;
    } else {
      EXPECT_EQ(result.standardOutput, versionText(name));
    }
  }
  EXPECT_EQ(snapshot(board.path()), before);
}

TEST(CommandLineTest, VersionIsTheProjectsDottedNumber) {
  EXPECT_TRUE(
      std::regex_match(kVersion, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
      << kVersion;
  EXPECT_EQ(versionText("kalview"), std::string("kalview ") + kVersion + "\n");
}

}  // namespace
}  // namespace kalendo

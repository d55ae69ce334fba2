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
  // A graphics mode that DOOR.SYS has not, and CHAIN.TXT's seconds left as
  // words.
  writeFile(board.file("DOOR.SYS"),
            "COM0:\r\n0\r\n8\r\n1\r\n0\r\nY\r\nN\r\nN\r\nN\r\nEve\r\n"
            "Here\r\n\r\n\r\n\r\n10\r\n3\r\n01/02/27\r\n1800\r\n30\r\nRIP\r\n");
  writeFile(board.file("chain.txt"),
            "27\r\nEDITOR\r\nBob\r\n\r\n25\r\nM\r\n100\r\n10/14/91\r\n80\r\n"
            "25\r\n255\r\n0\r\n0\r\n1\r\n0\r\nan hour\r\n");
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
      {{"DOOR.SYS"},
       2,
       "kaldoor: \"DOOR.SYS\", line 20: \"RIP\" is not a graphics mode (GR, NG "
       "or 7E)\n"},
      {{"chain.txt"},
       2,
       "kaldoor: \"chain.txt\", line 16: \"an hour\" is not the seconds left "
       "(a number from 0 to 31622400)\n"},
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

// The drop file that a host writes for a caller called `name` (the host's
// bytes), of `kind` ("DOOR32.SYS" and the others), for a caller with ANSI
// or without.
std::string dropFileFor(const std::string& kind, const std::string& name,
                        bool ansi) {
  const auto lines = [](std::initializer_list<std::string> rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
  };
  if (kind == "DOOR32.SYS") {
    return lines({"0", "-1", "0", "Host", "1", "Real Name", name, "10", "30",
                  ansi ? "1" : "0", "1"});
  }
  if (kind == "DOOR.SYS") {
    return lines({"COM0:", "0",        "8",    "1",  "0",
                  "Y",     "N",        "N",    "N",  name,
                  "Here",  "",         "",     "",   "10",
                  "3",     "01/02/27", "1800", "30", ansi ? "GR" : "NG",
                  "24"});
  }
  if (kind == "DORINFO1.DEF") {
    // The first name and the last, as the host splits them at a blank.
    const std::size_t blank = name.find(' ');
    return lines({"Board", "Sys", "Op", "COM0", "0 BAUD,N,8,1", "0",
                  name.substr(0, blank),
                  blank == std::string::npos ? "" : name.substr(blank + 1),
                  "Town", ansi ? "1" : "0", "30", "20", "-1"});
  }
  return lines({"27", name, "Real Name", "", "25", "M", "100", "10/14/91", "80",
                "25", "255", "0", "0", ansi ? "1" : "0", "0", "1800.000"});
}

// Every kind of drop file × every terminal × a name with accents and one
// with codes in it: the first screen greets the caller by name, in the
// terminal's bytes, and nothing of the name reaches the terminal as a code.
TEST(KaldoorProgramTest, GreetsTheCallerByNameInTheirTerminal) {
  struct Name {
    std::string inFile;    // code page 437, as the host wrote it
    std::string codePage;  // as the greeting shows it in the code page
    std::string utf8;      // and in UTF-8
  };
  const Name names[] = {
      {"Zo\x89 \x8fngstr\x94m", "Zo\x89 \x8fngstr\x94m",
       "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"},
      // An escape code that would clear the screen and a bell.
      {"Eve\x1b[2J\x07 Bad", "Eve?[2J? Bad", "Eve?[2J? Bad"},
      // Other hosts' codes, which show as the text they are.
      {"|04Red @X1F%CL", "|04Red @X1F%CL", "|04Red @X1F%CL"},
  };
  enum class Terminal { kPlain, kAnsi, kUtf8 };
  for (const char* kind :
       {"DOOR32.SYS", "DOOR.SYS", "DORINFO1.DEF", "CHAIN.TXT"}) {
    for (const Terminal terminal :
         {Terminal::kPlain, Terminal::kAnsi, Terminal::kUtf8}) {
      for (const Name& name : names) {
        TemporaryDirectory board;
        writeFile(board.file(kind),
                  dropFileFor(kind, name.inFile, terminal != Terminal::kPlain));
        std::vector<std::string> argv = {KALDOOR_PROGRAM};
        if (terminal == Terminal::kUtf8) argv.push_back("--utf8");
        argv.push_back(kind);
        const std::string what = std::string(kind) + " terminal " +
                                 std::to_string(static_cast<int>(terminal)) +
                                 " " + name.codePage;
        // The caller hangs up once the first screen is there.
        const ProgramResult result = runProgram(
            argv, board.path(), "", fakeDateEnvironment("2027-01-03"));
        EXPECT_EQ(result.exitStatus, 0) << what << ": " << result.standardError;
        EXPECT_EQ(result.standardError, "") << what;
        // The text the caller reads: the bytes written (on Windows too,
        // not the system's text), without their colour codes, which the
        // writer may repeat inside a text.
        std::string shown;
        for (std::size_t i = 0; i < result.rawStandardOutput.size(); ++i) {
          const std::size_t end = result.rawStandardOutput.find('m', i);
          if (result.rawStandardOutput.compare(i, 2, "\x1b[") == 0 &&
              end != std::string::npos &&
              result.rawStandardOutput.find_first_not_of("0123456789;",
                                                         i + 2) == end) {
            i = end;
            continue;
          }
          shown += result.rawStandardOutput[i];
        }
        const std::string greeting =
            "Welcome, " +
            (terminal == Terminal::kUtf8 ? name.utf8 : name.codePage) + "!";
        EXPECT_NE(shown.find(greeting), std::string::npos) << what << shown;
        EXPECT_EQ(shown.find('\x07'), std::string::npos) << what;
        EXPECT_EQ(shown.find("Eve\x1b"), std::string::npos) << what;
        if (terminal == Terminal::kPlain) {
          EXPECT_EQ(shown.find('\x1b'), std::string::npos) << what;
          // The greeting is the first line, before the month's.
          EXPECT_EQ(shown.find("\r\n" + greeting + "\r\nJanuary 2027\r\n"), 0u)
              << what << shown;
        } else {
          // Cleared once, at the start of the screen.
          EXPECT_EQ(shown.find("\x1b[2J"), 3u) << what;
          EXPECT_EQ(shown.find("\x1b[2J", 4), std::string::npos) << what;
        }
        if (terminal == Terminal::kUtf8 && name.codePage != name.utf8) {
          EXPECT_EQ(shown.find(name.codePage), std::string::npos) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kalendo

// KALENDO.CFG, KALENDO.INI and an occasions file as Windows editors save
// them, through the built kalendo and kallist: a UTF-8 byte-order mark in
// front, UTF-16, and what a message shows of bytes nobody can see.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/program_run.h"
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

constexpr char kMark[] = "\xEF\xBB\xBF";
constexpr char kChristmas[] = "1995-12-25";

// `text` as Notepad saves it as "Unicode" (little-endian) or "Unicode big
// endian": the mark, then each byte of the ASCII text as two.
std::string utf16(const std::string& text, bool bigEndian) {
  std::string wide = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : text) {
    wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return wide;
}

// A board with a Christmas screen, an old display file and its three files,
// each of which a case may replace.
class SavedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (fakeDateEnvironment(kChristmas).empty()) {
      GTEST_SKIP() << "faketime is not installed";
    }
    testing::makeDirectory(board_.file("screens"));
    writeFile(board_.file("screens/XMAS.BBS"), "Merry Christmas\r\n");
    writeFile(board_.file("screens/XMAS.ANS"), "Merry Christmas in ANSI\r\n");
    writeFile(board_.file("HELLO1.BBS"), "old\r\n");
  }

  // Writes the three files, `occasions` as board.occ, which `settings` may
  // name.
  void writeBoard(const std::string& configuration, const std::string& settings,
                  const std::string& occasions) {
    writeFile(board_.file("KALENDO.CFG"), configuration);
    writeFile(board_.file("KALENDO.INI"), settings);
    writeFile(board_.file("board.occ"), occasions);
  }

  ProgramResult kalendo(const std::string& date) {
    return runProgram({KALENDO_PROGRAM}, board_.path(), "",
                      fakeDateEnvironment(date));
  }

  ProgramResult kalview(const std::string& file) {
    return runProgram({KALVIEW_PROGRAM, file}, board_.path());
  }

  ProgramResult kallist(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {KALLIST_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv, board_.path());
  }

  TemporaryDirectory board_;
};

constexpr char kConfiguration[] = "screens/\r\nHELLO1.BBS\r\n";
constexpr char kOwnList[] = "occasions = board.occ\r\n";
constexpr char kBoardList[] = "XMAS Dec 25 = Christmas -> Christmas\r\n";

// Notepad's "UTF-8 with BOM": the mark is no part of the first line, so the
// screen folder is found, the setting known and the code read.
TEST_F(SavedFilesTest, ByteOrderMarkInFrontIsSkipped) {
  const std::string mark = kMark;
  struct Case {
    const char* name;
    std::string configuration;
    std::string settings;
    std::string occasions;
    std::string screen;  // what kalendo copies on Christmas
  } kCases[] = {
      {"KALENDO.CFG", mark + kConfiguration, "", kBoardList,
       "Merry Christmas\r\n"},
      {"KALENDO.INI", kConfiguration, mark + "screen-extension = .ANS\r\n",
       kBoardList, "Merry Christmas in ANSI\r\n"},
      {"the occasions file", kConfiguration, kOwnList, mark + kBoardList,
       "Merry Christmas\r\n"},
      {"all three", mark + kConfiguration,
       mark + kOwnList + "screen-extension = .ANS\r\n", mark + kBoardList,
       "Merry Christmas in ANSI\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    writeBoard(c.configuration, c.settings, c.occasions);
    writeFile(board_.file("HELLO1.BBS"), "old\r\n");
    const ProgramResult daily = kalendo(kChristmas);
    EXPECT_EQ(daily.exitStatus, 0) << daily.standardError;
    EXPECT_EQ(daily.standardError, "");
    EXPECT_EQ(daily.standardOutput,
              "Today is a Holiday!\nWriting Output File\nDone!\n");
    EXPECT_EQ(readFile(board_.file("HELLO1.BBS")), c.screen);
    // No occasion is marked as missing a screen.
    const ProgramResult listing = kallist({"1995"});
    EXPECT_EQ(listing.exitStatus, 0) << listing.standardError;
    const std::size_t line = listing.standardOutput.find("1995-12-25  XMAS");
    ASSERT_NE(line, std::string::npos) << listing.standardOutput;
    const std::string xmas = listing.standardOutput.substr(
        line, listing.standardOutput.find('\n', line) - line);
    EXPECT_EQ(xmas.find("screen"), std::string::npos) << xmas;
  }
}

// Notepad's "Unicode", in either byte order: one line that says what to do,
// status 1, and nothing shown or written, by kalendo on any day and by
// kallist.
TEST_F(SavedFilesTest, Utf16IsRefusedBeforeAnything) {
  const std::string advice =
      ": it is saved as UTF-16 (Notepad's \"Unicode\"); save it as UTF-8 or "
      "ANSI\n";
  for (const bool bigEndian : {false, true}) {
    struct Case {
      const char* name;
      std::string configuration;
      std::string settings;
      std::string occasions;
      std::string error;  // after "PROGRAM: "
    } kCases[] = {
        {"KALENDO.CFG", utf16(kConfiguration, bigEndian), "", kBoardList,
         "cannot read \"KALENDO.CFG\"" + advice},
        {"KALENDO.INI", kConfiguration, utf16(kOwnList, bigEndian), kBoardList,
         "cannot read \"KALENDO.INI\"" + advice},
        {"the occasions file", kConfiguration, kOwnList,
         utf16(kBoardList, bigEndian),
         "cannot read the occasions file \"board.occ\"" + advice},
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", big-endian" : ""));
      writeBoard(c.configuration, c.settings, c.occasions);
      const std::map<std::string, std::string> before = snapshot(board_.path());
      for (const char* date : {kChristmas, "1995-12-24"}) {
        const ProgramResult daily = kalendo(date);
        EXPECT_EQ(daily.exitStatus, 1);
        EXPECT_EQ(daily.standardError, "kalendo: " + c.error);
        EXPECT_EQ(daily.standardOutput, "");
      }
      EXPECT_EQ(snapshot(board_.path()), before);
      const ProgramResult listing = kallist({"1995"});
      EXPECT_EQ(listing.exitStatus, 1);
      EXPECT_EQ(listing.standardError, "kallist: " + c.error);
      EXPECT_EQ(listing.standardOutput, "");
    }
    // kalview reads KALENDO.INI alone.
    writeBoard(kConfiguration, utf16(kOwnList, bigEndian), kBoardList);
    const ProgramResult view = kalview("HELLO1.BBS");
    EXPECT_EQ(view.exitStatus, 1);
    EXPECT_EQ(view.standardError,
              "kalview: cannot read \"KALENDO.INI\"" + advice);
    EXPECT_EQ(view.standardOutput, "");
  }
}

// What went wrong is always in sight: a mark, a no-break space or a byte of
// another code page inside a line is shown as escapes, never raw.
TEST_F(SavedFilesTest, MessagesShowInvisibleBytes) {
  const std::string mark = kMark;
  struct Case {
    const char* name;
    std::string settings;
    std::string occasions;
    std::vector<std::string> arguments;  // for kallist
    std::string error;                   // after "PROGRAM: "
  } kCases[] = {
      {"a mark before a later setting",
       "dialect = ansi\r\n" + mark + "zone = classic\r\n",
       kBoardList,
       {"1995"},
       "KALENDO.INI line 2: unknown setting \"\\xEF\\xBB\\xBFzone\"\n"},
      {"a no-break space after a value",
       "screen-extension = .ANS\xC2\xA0\r\n",
       kBoardList,
       {"1995"},
       "KALENDO.INI line 1: bad value \".ANS\\xC2\\xA0\" for "
       "screen-extension (a dot and one to eight letters, digits, '_' or '-', "
       "not ending in a digit)\n"},
      {"a mark after the first list line",
       kOwnList,
       kBoardList + mark + "NEWY Jan 1 = New Year\r\n",
       {"1995"},
       "board.occ line 2: bad code \"\\xEF\\xBB\\xBFNEWY\" (one to eight "
       "upper-case letters or digits)\n"},
      {"a month in Latin-1",
       kOwnList,
       std::string(kBoardList) + "MAER M\xE4r 1 = Maerz\r\n",
       {"1995"},
       "board.occ line 2: unknown month \"M\\xE4r\"\n"},
      {"an option with an escape in it",
       "",
       kBoardList,
       {"--da\x1B[2Jys"},
       "unknown option \"--da\\x1B[2Jys\"; usage: kallist"},
      {"a year with a tab",
       "",
       kBoardList,
       {"1995\t"},
       "not a year from 1 to 9999: \"1995\\x09\"; usage: kallist"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    writeBoard(kConfiguration, c.settings, c.occasions);
    const ProgramResult listing = kallist(c.arguments);
    EXPECT_NE(listing.exitStatus, 0);
    const std::string expected = "kallist: " + c.error;
    EXPECT_EQ(listing.standardError.substr(0, expected.size()), expected);
    if (c.arguments.size() == 1 && c.arguments[0] == "1995") {
      const ProgramResult daily = kalendo(kChristmas);
      EXPECT_EQ(daily.exitStatus, 1);
      EXPECT_EQ(daily.standardError, "kalendo: " + c.error);
    }
  }
}

}  // namespace
}  // namespace kalendo

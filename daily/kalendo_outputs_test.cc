// The built kalendo with further outputs (KALENDO.INI's `output` lines):
// every output gets the day, the occasion's own-extension screen or the
// screen converted as kalview converts it, and one output's failure leaves
// the others written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

constexpr char kHoliday[] = "1995-12-25";    // XMAS
constexpr char kCountdown[] = "1993-01-02";  // 43 days to Valentine's Day
constexpr char kOld[] = "yesterday\r\n";
// A Christmas screen in at-codes, the board's dialect.
constexpr char kChristmas[] = "@CLS@\r\n@1E@Merry @0C@Christmas\r\n@PAUSE@\r\n";

class KalendoOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (fakeDateEnvironment(kCountdown).empty()) {
      GTEST_SKIP() << "faketime is not installed";
    }
    std::filesystem::create_directory(board_.file("screens"));
    std::filesystem::create_directory(board_.file("web pages"));
    writeFile(board_.file("screens/XMAS.BBS"), kChristmas);
    writeFile(board_.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
    for (const char* file :
         {"HELLO1.BBS", "HELLO1.ANS", "HELLO1.ASC", "web pages/today.html"}) {
      writeFile(board_.file(file), kOld);
    }
  }

  void setOutputs(const std::string& lines) const {
    writeFile(board_.file("KALENDO.INI"), lines);
  }

  ProgramResult run(const std::string& date) const {
    return runProgram({KALENDO_PROGRAM}, board_.path(), "",
                      fakeDateEnvironment(date));
  }

  // What kalview makes of `file` (in the board, in `from`) converted to
  // `dialect`.
  std::string converted(const std::string& file, const std::string& dialect,
                        const std::string& from = "at-codes") const {
    const ProgramResult result =
        runProgram({KALVIEW_PROGRAM, "--dialect", from, "--to", dialect, file},
                   board_.path());
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    return result.rawStandardOutput;  // a file's bytes, on Windows too
  }

  TemporaryDirectory board_;
};

constexpr char kThreeOutputs[] =
    "output = ansi HELLO1.ANS\r\n"
    "output = plain HELLO1.ASC\r\n"
    "output = html web pages/today.html\r\n";

// The display file that kalendo writes on `date` on a board of its own
// whose dialect is `dialect`.
std::string displayFileIn(const std::string& dialect, const std::string& date) {
  TemporaryDirectory board;
  std::filesystem::create_directory(board.file("screens"));
  writeFile(board.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  writeFile(board.file("KALENDO.INI"), "dialect = " + dialect + "\r\n");
  const ProgramResult result = runProgram({KALENDO_PROGRAM}, board.path(), "",
                                          fakeDateEnvironment(date));
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  return readFile(board.file("HELLO1.BBS"));
}

// A countdown day: every output is the countdown as kalendo writes it for a
// board of that dialect, and the console shows the panel as with none.
TEST_F(KalendoOutputsTest, CountdownInEveryOutput) {
  const ProgramResult alone = run(kCountdown);
  setOutputs(kThreeOutputs);
  const ProgramResult result = run(kCountdown);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardOutput, alone.standardOutput);
  EXPECT_EQ(readFile(board_.file("HELLO1.BBS")),
            displayFileIn("at-codes", kCountdown));
  EXPECT_EQ(readFile(board_.file("HELLO1.ANS")),
            displayFileIn("ansi", kCountdown));
  EXPECT_EQ(readFile(board_.file("HELLO1.ASC")),
            displayFileIn("plain", kCountdown));
  EXPECT_EQ(readFile(board_.file("web pages/today.html")),
            displayFileIn("html", kCountdown));
  const std::string page = readFile(board_.file("web pages/today.html"));
  EXPECT_NE(page.find("<title>KALENDO - Holiday Countdown</title>"),
            std::string::npos)
      << page;
}

// An occasion day: the output whose extension has a screen of its own
// (matched in any case) takes it as it is, the others the occasion screen
// converted; the page's title is the occasion.
TEST_F(KalendoOutputsTest, OccasionScreenOwnOrConverted) {
  setOutputs(kThreeOutputs);
  const std::string ownAnsi = "\x1b[0;1;33;44mANSI art\r\n";
  writeFile(board_.file("screens/xmas.ans"), ownAnsi);
  const ProgramResult result = run(kHoliday);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(readFile(board_.file("HELLO1.BBS")), kChristmas);
  EXPECT_EQ(readFile(board_.file("HELLO1.ANS")), ownAnsi);
  EXPECT_EQ(readFile(board_.file("HELLO1.ASC")),
            converted("screens/XMAS.BBS", "plain"));
  const std::string page = readFile(board_.file("web pages/today.html"));
  EXPECT_NE(page.find("<title>Christmas Day</title>"), std::string::npos)
      << page;
  EXPECT_NE(page.find(">Merry </span>"), std::string::npos) << page;
}

// With numbered screens, every output takes the number the display file
// took: XMAS.AN1 beside XMAS.BB1, the converted XMAS.BBS beside XMAS.BBS.
TEST_F(KalendoOutputsTest, EveryOutputTakesTheSameNumberedScreen) {
  setOutputs("output = ansi HELLO1.ANS\r\n");
  const std::string second = "@CLS@\r\nthe second Christmas screen\r\n";
  const std::string secondAnsi = "second, in ANSI\r\n";
  writeFile(board_.file("screens/XMAS.BB1"), second);
  writeFile(board_.file("screens/XMAS.AN1"), secondAnsi);
  const std::string firstAnsi = converted("screens/XMAS.BBS", "ansi");
  int seen[2] = {0, 0};
  // Both screens come up in 30 runs but for a chance of one in 2^29.
  for (int run = 0; run < 30 && (seen[0] == 0 || seen[1] == 0); ++run) {
    const ProgramResult result = this->run(kHoliday);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string display = readFile(board_.file("HELLO1.BBS"));
    const bool isSecond = display == second;
    ASSERT_TRUE(isSecond || display == kChristmas) << display;
    EXPECT_EQ(readFile(board_.file("HELLO1.ANS")),
              isSecond ? secondAnsi : firstAnsi);
    ++seen[isSecond];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

// An occasion screen that an output's dialect cannot show (a bright
// background, which pipe codes lack) is one error naming the screen and the
// output; that output gets the day's countdown, the others the occasion.
TEST_F(KalendoOutputsTest,
       ScreenThatCannotBeConvertedGivesThatOutputTheCountdown) {
  writeFile(board_.file("screens/XMAS.BBS"), "@CLS@\r\n@9E@blinking\r\n");
  setOutputs("output = mystic HELLO1.ANS\r\noutput = plain HELLO1.ASC\r\n");
  const ProgramResult result = run(kHoliday);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "kalendo: cannot convert the screen \"screens/XMAS.BBS\" to "
            "mystic for output \"HELLO1.ANS\": the mystic dialect has no code "
            "for colour 9E (background 9, foreground 14); it shows the day's "
            "countdown\n");
  const std::string mystic = readFile(board_.file("HELLO1.ANS"));
  EXPECT_NE(mystic.find("There are only"), std::string::npos) << mystic;
  EXPECT_EQ(readFile(board_.file("HELLO1.ASC")), "\r\nblinking\r\n");
  EXPECT_EQ(readFile(board_.file("HELLO1.BBS")), "@CLS@\r\n@9E@blinking\r\n");
}

// The occasion screens' own dialect (screen-dialect) beside the board's: a
// screen in the board's dialect is copied, one in another converted for the
// display file and every output; a screen whose codes the dialect it is read
// in shows as text is one line naming it, the codes and the screen-dialect
// to set, status 1, every file written as without the line.
TEST_F(KalendoOutputsTest, ScreensInADialectOfTheirOwn) {
  const std::string note =
      "kalendo: the screen \"screens/XMAS.BBS\" holds codes that are text in "
      "the ansi dialect it is read in: @CLS@ @1E@ @0C@ @PAUSE@; set "
      "screen-dialect = at-codes in KALENDO.INI\n";
  const std::string christmasInAnsi = converted("screens/XMAS.BBS", "ansi");
  const std::string christmasInWwiv = converted("screens/XMAS.BBS", "wwiv");
  // Its codes as text, written so that an ANSI host shows them.
  const std::string codesInAnsi = converted("screens/XMAS.BBS", "ansi", "ansi");
  const struct {
    const char* settings;
    int status;
    std::string error;
    std::string displayFile;
    std::string ansiOutput;  // HELLO1.ANS, an ansi output in every case
  } kCases[] = {
      // The board's dialect, said or not: copied, converted for the output.
      {"", 0, "", kChristmas, christmasInAnsi},
      {"screen-dialect = at-codes\r\n", 0, "", kChristmas, christmasInAnsi},
      // An ansi board with at-codes screens: converted once it is said.
      {"dialect = ansi\r\n", 1, note, kChristmas, codesInAnsi},
      {"dialect = ansi\r\nscreen-dialect = at-codes\r\n", 0, "",
       christmasInAnsi, christmasInAnsi},
      {"dialect = wwiv\r\nscreen-dialect = at-codes\r\n", 0, "",
       christmasInWwiv, christmasInAnsi},
      // Screens said to be ansi that are not: converted as said, and named.
      {"dialect = plain\r\nscreen-dialect = ansi\r\n", 1, note, kChristmas,
       codesInAnsi},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings);
    setOutputs(std::string(c.settings) + "output = ansi HELLO1.ANS\r\n");
    const ProgramResult result = run(kHoliday);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.standardError, c.error);
    EXPECT_EQ(readFile(board_.file("HELLO1.BBS")), c.displayFile);
    EXPECT_EQ(readFile(board_.file("HELLO1.ANS")), c.ansiOutput);
  }
}

// A screen that cannot be converted to the board's dialect gives the display
// file the day's countdown, with one line that says so.
TEST_F(KalendoOutputsTest, ScreenThatCannotBeConvertedForTheDisplayFile) {
  writeFile(board_.file("screens/XMAS.BBS"), "@CLS@\r\n@9E@blinking\r\n");
  setOutputs("dialect = mystic\r\nscreen-dialect = at-codes\r\n");
  const ProgramResult result = run(kHoliday);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "kalendo: cannot convert the screen \"screens/XMAS.BBS\" from "
            "at-codes to mystic for the display file: the mystic dialect has "
            "no code for colour 9E (background 9, foreground 14); it shows the "
            "day's countdown\n");
  const std::string display = readFile(board_.file("HELLO1.BBS"));
  EXPECT_NE(display.find("There are only"), std::string::npos) << display;
  EXPECT_NE(display.find("|CL"), std::string::npos) << display;
}

// An output that cannot be written is reported, and the display file and
// the other outputs are written all the same.
TEST_F(KalendoOutputsTest, OneFailedOutputLeavesTheOthersWritten) {
  setOutputs(
      "output = ansi no such folder/HELLO1.ANS\r\noutput = plain "
      "HELLO1.ASC\r\n");
  const ProgramResult result = run(kCountdown);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("no such folder/HELLO1.ANS"),
            std::string::npos)
      << result.standardError;
  EXPECT_EQ(result.standardError.find('\n'),
            result.standardError.size() - 1);  // one line
  EXPECT_NE(readFile(board_.file("HELLO1.BBS")), kOld);
  EXPECT_EQ(readFile(board_.file("HELLO1.ASC")),
            displayFileIn("plain", kCountdown));
}

// A display file that cannot be written leaves the outputs written, and each
// that fails, the display file among them, is one line of its own.
TEST_F(KalendoOutputsTest, FailedDisplayFileLeavesTheOutputsWritten) {
  writeFile(board_.file("KALENDO.CFG"), "screens/\r\nmissing/HELLO1.BBS\r\n");
  setOutputs(
      "output = plain missing/HELLO1.ASC\r\noutput = plain HELLO1.ASC\r\n");
  const ProgramResult result = run(kCountdown);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(readFile(board_.file("HELLO1.ASC")),
            displayFileIn("plain", kCountdown));
  const std::string& errors = result.standardError;
  const std::size_t second = errors.find("\nkalendo: ");
  ASSERT_NE(second, std::string::npos) << errors;
  EXPECT_TRUE(errors.starts_with("kalendo: ")) << errors;
  EXPECT_NE(errors.substr(0, second).find("missing/HELLO1.BBS"),
            std::string::npos);
  EXPECT_NE(errors.substr(second).find("missing/HELLO1.ASC"),
            std::string::npos);
  EXPECT_EQ(errors.find('\n', second + 1), errors.size() - 1);  // two lines
}

// Two outputs that are one file are an error before anything is written.
TEST_F(KalendoOutputsTest, OutputsThatAreOneFileWriteNothing) {
  const struct {
    const char* settings;
    const char* error;
  } kCases[] = {
      {"output = ansi HELLO1.ANS\r\noutput = plain HELLO1.ANS\r\n",
       "kalendo: output \"HELLO1.ANS\" is the same file as output "
       "\"HELLO1.ANS\"; nothing is written\n"},
      {"output = ansi ./screens/../HELLO1.BBS\r\n",
       "kalendo: output \"./screens/../HELLO1.BBS\" is the same file as the "
       "display file of KALENDO.CFG; nothing is written\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings);
    setOutputs(c.settings);
    const auto before = snapshot(board_.path());
    const ProgramResult result = run(kCountdown);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, c.error);
    EXPECT_EQ(snapshot(board_.path()), before);
  }
}

// Every file the run reads, named as a file to write (by the display file
// of KALENDO.CFG or by an output line) in every spelling that leads to it,
// is one error before anything is written: exit status 1, every file of the
// board byte for byte as it was. A name that is not there yet counts as
// the file it will be.
TEST(KalendoWrittenPathsTest, NothingTheRunReadsIsWritten) {
  if (fakeDateEnvironment(kCountdown).empty()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  const std::string kInCfg = "of KALENDO.CFG";
  // The files of the board that a run reads, and how the error names each.
  struct Read {
    const char* name;
    std::string what;  // after the subject, before "; nothing is written"
  };
  // A hard link to a screen is found by identity, and named so.
  const auto hardLinked = [](const Read& file) {
    const std::string name = file.name;
    return name.starts_with("screens/") ? "is the same file as the screen \"" +
                                              name + "\", which the run reads"
                                        : file.what;
  };
  const std::string reads = ", which the run reads";
  const std::vector<Read> kReadFiles = {
      {"KALENDO.CFG", "is the same file as \"KALENDO.CFG\"" + reads},
      {"KALENDO.INI", "is the same file as \"KALENDO.INI\"" + reads},
      {"board.occ",
       "is the same file as the occasions file \"board.occ\"" + reads},
      {"screens/XMAS.BBS",
       "is a screen of XMAS in the screen folder \"screens/\"" + reads},
      {"screens/XMAS.BB1",
       "is a screen of XMAS in the screen folder \"screens/\"" + reads},
      {"screens/XMAS.ANS",
       "is a screen of XMAS in the screen folder \"screens/\"" + reads},
      {"screens/FULL.BBS",
       "is a screen of FULL in the screen folder \"screens/\"" + reads},
      {"screens/BDAY.BBS",  // of the board's own list, not there yet
       "is a screen of BDAY in the screen folder \"screens/\"" + reads},
  };
  // The spellings of a name: a function from the name (in the board) to
  // the one written, made in the board first where it is a link.
  struct Spelling {
    const char* name;
    std::function<std::string(const TemporaryDirectory&, const std::string&)>
        make;
    bool links;  // needs symbolic or hard links (not on Windows)
  };
  const auto parentAndName = [](const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos
               ? std::make_pair(std::string(), path)
               : std::make_pair(path.substr(0, slash + 1),
                                path.substr(slash + 1));
  };
  const std::vector<Spelling> kSpellings = {
      {"as it is", [](const auto&, const std::string& n) { return n; }, false},
      {"./", [](const auto&, const std::string& n) { return "./" + n; }, false},
      {"sub/..",
       [](const TemporaryDirectory& board, const std::string& n) {
         std::filesystem::create_directory(board.file("sub"));
         return "sub/../" + n;
       },
       false},
      {"doubled separators",
       [&](const auto&, const std::string& n) {
         const auto [folder, name] = parentAndName(n);
         return "." + std::string("//") + folder + (folder.empty() ? "" : "/") +
                name;
       },
       false},
      {"a symbolic link",
       [](const TemporaryDirectory& board, const std::string& n) {
         std::filesystem::create_symlink(board.file(n), board.file("link"));
         return std::string("link");
       },
       true},
      {"a relative link from another folder",
       [](const TemporaryDirectory& board, const std::string& n) {
         std::filesystem::create_directory(board.file("web"));
         std::filesystem::create_symlink("../" + n, board.file("web/link"));
         return std::string("web/link");
       },
       true},
      {"a hard link",
       [](const TemporaryDirectory& board, const std::string& n) {
         if (!std::filesystem::exists(board.file(n))) return n;
         std::filesystem::create_hard_link(board.file(n), board.file("hard"));
         return std::string("hard");
       },
       true},
  };
  for (const Read& file : kReadFiles) {
    for (const Spelling& spelling : kSpellings) {
      if (spelling.links && testing::kOnWindows) continue;
      // Where the name is given: KALENDO.CFG's display file, an output
      // line, the log line.
      for (const char* where : {"the display file", "output", "the log"}) {
        SCOPED_TRACE(std::string(file.name) + ", " + spelling.name + ", as " +
                     where);
        TemporaryDirectory board;
        std::filesystem::create_directory(board.file("screens"));
        for (const char* screen : {"screens/XMAS.BBS", "screens/XMAS.BB1",
                                   "screens/XMAS.ANS", "screens/FULL.BBS"}) {
          writeFile(board.file(screen), kChristmas);
        }
        writeFile(board.file("board.occ"),
                  "BDAY  Mar 3  = the board's birthday -> Board's Birthday\n");
        writeFile(board.file("HELLO1.BBS"), kOld);
        std::string settings = "occasions = board.occ\r\noccasions = us\r\n";
        writeFile(board.file("KALENDO.INI"), settings);
        writeFile(board.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
        const std::string written = spelling.make(board, file.name);
        const std::string named = std::string(where);
        if (named == "the display file") {
          writeFile(board.file("KALENDO.CFG"),
                    "screens/\r\n" + written + "\r\n");
        } else {
          writeFile(board.file("KALENDO.INI"),
                    settings +
                        (named == "output" ? "output = ansi " : "log = ") +
                        written + "\r\n");
        }
        const std::string subject =
            named + " \"" + written + "\"" +
            (named == "the display file" ? " " + kInCfg : "");
        const auto before = snapshot(board.path());
        const ProgramResult result =
            runProgram({KALENDO_PROGRAM}, board.path(), "",
                       fakeDateEnvironment(kCountdown));
        EXPECT_EQ(result.exitStatus, 1);
        const bool byIdentity =
            std::string(spelling.name) == "a hard link" && written != file.name;
        EXPECT_EQ(result.standardError,
                  "kalendo: " + subject + " " +
                      (byIdentity ? hardLinked(file) : file.what) +
                      "; nothing is written\n");
        EXPECT_EQ(snapshot(board.path()), before);
      }
    }
  }
}

// Names that lead to one file before either exists, and other names of a
// screen: an output that is a link to the display file or to another
// output not yet written, a screen in another case, through a folder that
// is a link, a link in the screen folder to the display file, KALENDO.INI
// on a board without one, and the program's own file.
TEST(KalendoWrittenPathsTest, OneFileByAnyNameBeforeItExists) {
  if (fakeDateEnvironment(kCountdown).empty()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  // What a case needs of the system: symbolic links (not on Windows), or
  // names that are one name in any case (Windows).
  enum class Needs { kNothing, kLinks, kCaseBlindNames };
  struct Case {
    const char* name;
    Needs needs;
    std::string configuration;
    std::string settings;  // no KALENDO.INI when empty
    std::function<void(const TemporaryDirectory&)> prepare;
    std::string error;
  };
  const std::string nothing = "; nothing is written\n";
  const Case kCases[] = {
      {"an output linked to the display file, not yet written", Needs::kLinks,
       "screens/\r\nHELLO1.BBS\r\n", "output = ansi HELLO1.ANS\r\n",
       [](const TemporaryDirectory& board) {
         std::filesystem::create_symlink("HELLO1.BBS",
                                         board.file("HELLO1.ANS"));
       },
       "kalendo: output \"HELLO1.ANS\" is the same file as the display file "
       "of KALENDO.CFG" +
           nothing},
      {"an output linked to another output, neither written", Needs::kLinks,
       "screens/\r\nHELLO1.BBS\r\n",
       "output = ansi web/HELLO1.ANS\r\noutput = plain HELLO1.ASC\r\n",
       [](const TemporaryDirectory& board) {
         std::filesystem::create_directory(board.file("web"));
         std::filesystem::create_symlink("web/HELLO1.ANS",
                                         board.file("HELLO1.ASC"));
       },
       "kalendo: output \"HELLO1.ASC\" is the same file as output "
       "\"web/HELLO1.ANS\"" +
           nothing},
      {"a screen in another case", Needs::kNothing,
       "screens/\r\nHELLO1.BBS\r\n", "output = ansi screens/xmas.ans\r\n",
       [](const TemporaryDirectory&) {},
       "kalendo: output \"screens/xmas.ans\" is a screen of XMAS in the "
       "screen folder \"screens/\", which the run reads" +
           nothing},
      {"a screen through a folder that is a link", Needs::kLinks,
       "screens/\r\nHELLO1.BBS\r\n", "output = ansi art/XMAS.ANS\r\n",
       [](const TemporaryDirectory& board) {
         std::filesystem::create_directory_symlink("screens",
                                                   board.file("art"));
       },
       "kalendo: output \"art/XMAS.ANS\" is a screen of XMAS in the screen "
       "folder \"screens/\", which the run reads" +
           nothing},
      {"a screen that is a link to the display file", Needs::kLinks,
       "screens/\r\nHELLO1.BBS\r\n", "",
       [](const TemporaryDirectory& board) {
         std::filesystem::create_symlink("../HELLO1.BBS",
                                         board.file("screens/NEWY.BBS"));
       },
       "kalendo: the display file \"HELLO1.BBS\" of KALENDO.CFG is the same "
       "file as the screen \"screens/NEWY.BBS\", which the run reads" +
           nothing},
      {"KALENDO.INI in another case", Needs::kCaseBlindNames,
       "screens/\r\nHELLO1.BBS\r\n", "output = ansi kalendo.ini\r\n",
       [](const TemporaryDirectory&) {},
       "kalendo: output \"kalendo.ini\" is the same file as \"KALENDO.INI\", "
       "which the run reads" +
           nothing},
      {"KALENDO.INI on a board without one", Needs::kNothing,
       "screens/\r\n./KALENDO.INI\r\n", "", [](const TemporaryDirectory&) {},
       "kalendo: the display file \"./KALENDO.INI\" of KALENDO.CFG is the "
       "same file as \"KALENDO.INI\", which the run reads" +
           nothing},
  };
  for (const Case& c : kCases) {
    if (c.needs == Needs::kLinks && testing::kOnWindows) continue;
    if (c.needs == Needs::kCaseBlindNames && !testing::kOnWindows) continue;
    SCOPED_TRACE(c.name);
    TemporaryDirectory board;
    std::filesystem::create_directory(board.file("screens"));
    writeFile(board.file("screens/XMAS.ANS"), kChristmas);
    writeFile(board.file("HELLO1.BBS"), kOld);
    writeFile(board.file("KALENDO.CFG"), c.configuration);
    if (!c.settings.empty()) writeFile(board.file("KALENDO.INI"), c.settings);
    c.prepare(board);
    const auto before = snapshot(board.path());
    const ProgramResult result = runProgram({KALENDO_PROGRAM}, board.path(), "",
                                            fakeDateEnvironment(kCountdown));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, c.error);
    EXPECT_EQ(snapshot(board.path()), before);
  }
}

// The program's own file as an output, run from a copy in the board so that
// a fault overwrites nothing of the build's.
TEST(KalendoWrittenPathsTest, TheProgramItselfIsNeverWritten) {
  if (fakeDateEnvironment(kCountdown).empty()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  if (testing::kUnderQemu) {
    GTEST_SKIP() << "the program is started through the emulator's script";
  }
  TemporaryDirectory board;
  const std::string program =
      std::filesystem::path(KALENDO_PROGRAM).filename().string();
  std::filesystem::copy_file(KALENDO_PROGRAM, board.file(program));
  std::filesystem::create_directory(board.file("screens"));
  writeFile(board.file("KALENDO.CFG"), "screens/\r\nHELLO1.BBS\r\n");
  for (const std::string& written : {program, "./" + program}) {
    SCOPED_TRACE(written);
    writeFile(board.file("KALENDO.INI"), "output = plain " + written + "\r\n");
    const auto before = snapshot(board.path());
    const ProgramResult result =
        runProgram({board.file(program)}, board.path(), "",
                   fakeDateEnvironment(kCountdown));
    EXPECT_EQ(result.exitStatus, 1);
    const std::string expected =
        "kalendo: output \"" + written +
        "\" is the same file as the running program \"";
    EXPECT_TRUE(result.standardError.starts_with(expected))
        << result.standardError;
    EXPECT_TRUE(result.standardError.ends_with("\"; nothing is written\n"))
        << result.standardError;
    EXPECT_EQ(snapshot(board.path()), before);
  }
}

// A display path in DOS form names one odd file on a system that does not
// take it: an error naming it and its "/" form, nothing written.
TEST(KalendoWrittenPathsTest, DosPathOnAnotherSystemIsAnError) {
  if (testing::kOnWindows) GTEST_SKIP() << "Windows takes DOS paths";
  if (fakeDateEnvironment(kCountdown).empty()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  const struct {
    std::string configuration;
    std::string settings;
    std::string error;
  } kCases[] = {
      {"screens/\r\nC:\\WC30\\DISP\\HELLO1.BBS\r\n", "",
       "kalendo: the display file \"C:\\WC30\\DISP\\HELLO1.BBS\" of "
       "KALENDO.CFG is a DOS path (a drive letter or \"\\\"), which this "
       "system takes for one file's name; write it in the \"/\" form, as "
       "\"/WC30/DISP/HELLO1.BBS\"; nothing is written\n"},
      {"screens/\r\nDISP\\HELLO1.BBS\r\n", "",
       "kalendo: the display file \"DISP\\HELLO1.BBS\" of KALENDO.CFG is a "
       "DOS path (a drive letter or \"\\\"), which this system takes for one "
       "file's name; write it in the \"/\" form, as \"DISP/HELLO1.BBS\"; "
       "nothing is written\n"},
      {"screens/\r\nc:/bbs/HELLO1.BBS\r\n", "",
       "kalendo: the display file \"c:/bbs/HELLO1.BBS\" of KALENDO.CFG is a "
       "DOS path (a drive letter or \"\\\"), which this system takes for one "
       "file's name; write it in the \"/\" form, as \"/bbs/HELLO1.BBS\"; "
       "nothing is written\n"},
      {"screens/\r\nHELLO1.BBS\r\n", "output = ansi web\\today.ans\r\n",
       "kalendo: output \"web\\today.ans\" is a DOS path (a drive letter or "
       "\"\\\"), which this system takes for one file's name; write it in the "
       "\"/\" form, as \"web/today.ans\"; nothing is written\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.configuration + c.settings);
    TemporaryDirectory board;
    std::filesystem::create_directory(board.file("screens"));
    writeFile(board.file("HELLO1.BBS"), kOld);
    writeFile(board.file("KALENDO.CFG"), c.configuration);
    if (!c.settings.empty()) writeFile(board.file("KALENDO.INI"), c.settings);
    const auto before = snapshot(board.path());
    const ProgramResult result = runProgram({KALENDO_PROGRAM}, board.path(), "",
                                            fakeDateEnvironment(kCountdown));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, c.error);
    EXPECT_EQ(snapshot(board.path()), before);
  }
}

// The folder of an output or of the display file that is missing is named
// as a folder; the other files are still written.
TEST_F(KalendoOutputsTest, MissingFolderIsNamedAsAFolder) {
  setOutputs(
      "output = html www/bbs/today.html\r\noutput = ansi HELLO1.ANS\r\n");
  ProgramResult result = run(kCountdown);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "kalendo: the folder \"www/bbs\" of output \"www/bbs/today.html\" "
            "does not exist\n");
  EXPECT_NE(readFile(board_.file("HELLO1.ANS")), kOld);
#ifndef _WIN32
  // An output that is a link to a name in a missing folder: that folder is
  // the one named, not the link's own, which exists.
  std::filesystem::create_symlink("www/bbs/today.html",
                                  board_.file("today.html"));
  setOutputs("output = html today.html\r\n");
  result = run(kCountdown);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "kalendo: the folder \"www/bbs\" of output \"today.html\" does "
            "not exist\n");
#endif
  writeFile(board_.file("KALENDO.CFG"), "screens/\r\ndisplay/HELLO1.BBS\r\n");
  setOutputs("output = ansi HELLO1.ANS\r\n");
  result = run(kHoliday);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "kalendo: the folder \"display\" of the display file "
            "\"display/HELLO1.BBS\" does not exist\n");
}

}  // namespace
}  // namespace kalendo

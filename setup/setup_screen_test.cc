#include "setup/setup_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/recording_console.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;
using testing::writeFile;

const std::string kCompleted = "KALENDO.CFG file completed.";

// The setup box as it must appear, row 4 first, in code page 437.
std::vector<std::string> expectedBox() {
  const std::string side = "\xBA";
  const std::string blank = side + std::string(58, ' ') + side;
  std::string horizontal;
  for (int i = 0; i < 58; ++i) horizontal += "\xC4";
  return {
      "\xD6" + horizontal + "\xB7",
      side + "        Enter Drive & Path to the KALENDO screens         " +
          side,
      side + "       Remember to include  the trailing backslash        " +
          side,
      side + "              ( Example - C:\\WC30\\KALENDO\\ )              " +
          side,
      blank,
      blank,
      blank,
      blank,
      side + " Enter the Drive\\Path\\Name of the screen you want created " +
          side,
      side + "          ( Example - C:\\WC30\\DISP\\HELLO1.BBS )           " +
          side,
      blank,
      blank,
      blank,
      "\xD3" + horizontal + "\xBD",
  };
}

bool isStrip(int row, int column) {
  return (row == 8 || row == 14) && column >= 27 && column <= 61;
}

// A board directory and a console with the operator's typing queued.
class SetupScreenTest : public ::testing::Test {
 protected:
  std::string configuration() const { return board_.file("KALENDO.CFG"); }

  bool run(const std::vector<std::string>& typed) {
    for (const std::string& line : typed) console_.queueInput(line);
    return runSetup(console_, configuration(), &error_);
  }

  bool messageShown() const {
    for (const std::string& event : console_.events()) {
      if (event == kCompleted) return true;
    }
    return false;
  }

  TemporaryDirectory board_;
  RecordingConsole console_;
  std::string error_;
};

TEST_F(SetupScreenTest, ExamplesTypedDrawTheBoxAndWriteTheFile) {
  ASSERT_TRUE(run({"C:\\WC30\\KALENDO\\", "C:\\WC30\\DISP\\HELLO1.BBS"}))
      << error_;
  EXPECT_EQ(readFile(configuration()),
            "C:\\WC30\\KALENDO\\\r\nC:\\WC30\\DISP\\HELLO1.BBS\r\n");

  // The box, byte for byte, with the strips blanked out and the typing
  // checked separately.
  const std::vector<std::string> box = expectedBox();
  for (int row = 4; row <= 17; ++row) {
    std::string shown = console_.text(row, 15, 60);
    std::string expected = box[row - 4];
    if (row == 8 || row == 14) {
      shown.replace(12, 35, 35, '.');
      expected.replace(12, 35, 35, '.');
    }
    EXPECT_EQ(shown, expected) << "row " << row;
    EXPECT_EQ(console_.at(row, 14).byte, ' ') << "row " << row;
    EXPECT_EQ(console_.at(row, 75).byte, ' ') << "row " << row;
  }
  EXPECT_EQ(console_.text(8, 27, 35),
            "C:\\WC30\\KALENDO\\" + std::string(19, ' '));
  EXPECT_EQ(console_.text(14, 27, 35),
            "C:\\WC30\\DISP\\HELLO1.BBS" + std::string(12, ' '));

  // Yellow on blue across the box, light grey on black in the strips and
  // the console's own colours around it: the clear came before any colour.
  for (int row = 1; row <= 18; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const RecordingConsole::Cell& cell = console_.at(row, column);
      const bool inBox = row >= 4 && row <= 17 && column >= 15 && column <= 74;
      int foreground = 7, background = 0;
      if (row == 18 && column >= 30 && column < 30 + 27) {
        foreground = 15;
      } else if (inBox && !isStrip(row, column)) {
        foreground = 14;
        background = 1;
      }
      ASSERT_EQ(cell.foreground, foreground) << row << "," << column;
      ASSERT_EQ(cell.background, background) << row << "," << column;
    }
  }

  ASSERT_EQ(console_.readPositions().size(), 2u);
  EXPECT_EQ(console_.readPositions()[0].row, 8);
  EXPECT_EQ(console_.readPositions()[0].column, 27);
  EXPECT_EQ(console_.readPositions()[1].row, 14);
  EXPECT_EQ(console_.readPositions()[1].column, 27);

  EXPECT_EQ(console_.rowText(18), std::string(29, ' ') + kCompleted);
  EXPECT_EQ(console_.events().front(), "clear");
  EXPECT_EQ(console_.clears(), 1);
  // Here the box's own DOS examples are wrong, and the operator is told so
  // under the box, in the message's colours, after the file is written.
  // (On Windows they are paths of the system's own kind, only missing.)
  const std::vector<std::string> warnings =
      testing::kOnWindows
          ? std::vector<std::string>{"Warning: the screen folder "
                                     "\"C:\\WC30\\KALENDO\\\" does not exist.",
                                     "Warning: the display file's folder "
                                     "\"C:\\WC30\\DISP\" does not exist."}
          : std::vector<std::string>{
                "Warning: the screen folder \"C:\\WC30\\KALENDO\\\" does not "
                "exist.",
                "Warning: the screen folder does not end with \"/\".",
                "Warning: the display file \"C:\\WC30\\DISP\\HELLO1.BBS\" goes "
                "in this folder."};
  std::vector<std::string> expectedEnd = {kCompleted};
  expectedEnd.insert(expectedEnd.end(), warnings.begin(), warnings.end());
  const std::vector<std::string>& events = console_.events();
  ASSERT_GE(events.size(), expectedEnd.size());
  EXPECT_EQ(
      std::vector<std::string>(events.end() - expectedEnd.size(), events.end()),
      expectedEnd);
  const int lastRow = 18 + static_cast<int>(warnings.size());
  for (int row = 19; row <= lastRow; ++row) {
    EXPECT_EQ(console_.text(row, 1, 9), "Warning: ") << row;
    EXPECT_EQ(console_.at(row, 1).foreground, 15);
    EXPECT_EQ(console_.at(row, 1).background, 0);
  }
  EXPECT_EQ(console_.rowText(lastRow + 1), "");
  EXPECT_EQ(console_.foreground(), 15);
  EXPECT_EQ(console_.background(), 0);
}

TEST_F(SetupScreenTest, FieldsAreWrittenExactlyAsTyped) {
  struct Case {
    const char* name;
    std::string directory, displayFile;
  };
  const Case cases[] = {
      {"both empty", "", ""},
      {"no trailing backslash", "C:\\WC30\\KALENDO",
       "C:\\WC30\\DISP\\HELLO1.BBS"},
      {"blanks at both ends", "  /srv/bbs/screens/ ", " HELLO1.BBS  "},
      {"commas and quotes", "a,b \"c\"/", "'d', e"},
      {"the same path twice", "same", "same"},
      {"longer than the strip", std::string(70, 'x') + "/",
       "/srv/bbs/display/" + std::string(60, 'y') + ".BBS"},
      {"code page 437 bytes", "C:\\\x8E\x99\\", "\xE1.BBS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory board;
    RecordingConsole console;
    console.queueInput(c.directory);
    console.queueInput(c.displayFile);
    std::string error;
    ASSERT_TRUE(runSetup(console, board.file("KALENDO.CFG"), &error)) << error;
    EXPECT_EQ(readFile(board.file("KALENDO.CFG")),
              c.directory + "\r\n" + c.displayFile + "\r\n");
    // The message, then at most warnings.
    const std::vector<std::string>& events = console.events();
    const auto completed = std::find(events.begin(), events.end(), kCompleted);
    ASSERT_NE(completed, events.end());
    for (auto later = completed + 1; later != events.end(); ++later) {
      EXPECT_EQ(later->rfind("Warning: ", 0), 0u) << *later;
    }
  }
}

TEST_F(SetupScreenTest, EarlierFileIsReplacedWholeAndNeverShown) {
  writeFile(configuration(),
            "/old/screens/\r\n/old/display/HELLO1.BBS\r\na third line\r\n");
  ASSERT_TRUE(run({"s/", "d"})) << error_;
  EXPECT_EQ(readFile(configuration()), "s/\r\nd\r\n");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(console_.rowText(row).find("/old/"), std::string::npos)
        << "row " << row << ": " << console_.rowText(row);
  }
  EXPECT_EQ(board_.entries(), std::vector<std::string>{"KALENDO.CFG"});
}

TEST_F(SetupScreenTest, EndOfInputWritesNothing) {
  struct Case {
    std::vector<std::string> typed;
    std::string missing;
  };
  const Case cases[] = {
      {{}, "the screen directory"},
      {{"C:\\WC30\\KALENDO\\"}, "the display file"},
  };
  for (const Case& c : cases) {
    for (const bool earlierFile : {false, true}) {
      SCOPED_TRACE(c.missing + (earlierFile ? ", earlier file" : ", no file"));
      TemporaryDirectory board;
      const std::string path = board.file("KALENDO.CFG");
      if (earlierFile) writeFile(path, "before/\r\nbefore.BBS\r\n");
      RecordingConsole console;
      for (const std::string& line : c.typed) console.queueInput(line);
      std::string error;
      EXPECT_FALSE(runSetup(console, path, &error));
      EXPECT_EQ(error, "end of input before " + c.missing +
                           " was entered; nothing was written to \"" + path +
                           "\"");
      EXPECT_EQ(readFile(path),
                earlierFile ? "before/\r\nbefore.BBS\r\n" : "<missing>");
      EXPECT_EQ(board.entries().size(), earlierFile ? 1u : 0u);
      EXPECT_EQ(console.readPositions().size(), c.typed.size() + 1);
      EXPECT_EQ(console.rowText(18), "");
      // Below the box, where what follows does not spoil it.
      EXPECT_EQ(console.row(), 18);
      EXPECT_EQ(console.column(), 1);
    }
  }
}

// The answers that would leave kalendo without its screens or its display
// file on this system, each named in one warning.
TEST_F(SetupScreenTest, WarningsForAnswersThatCannotWorkHere) {
  testing::makeDirectory(board_.file("screens"));
  const std::string screens = board_.file("screens");
  const std::string display = board_.file("HELLO1.BBS");
  // "/" here, "\\" on Windows.
  const std::string separator = testing::kOnWindows ? "\\" : "/";
  struct Case {
    const char* name;
    Configuration answers;
    std::vector<std::string> warnings;
  } kCases[] = {
      {"all well", {screens + separator, display}, {}},
      // Windows takes either separator, as its own programs do.
      {"a forward slash", {screens + "/", display}, {}},
      {"the current folder for both",
       {"", "HELLO1.BBS"},
       {"Warning: the screen folder is empty: the screens are looked for "
        "here."}},
      {"no display file",
       {screens + separator, ""},
       {"Warning: the display file is empty: kalendo has no file to write."}},
      {"both empty",
       {"", ""},
       {"Warning: the screen folder is empty: the screens are looked for "
        "here.",
        "Warning: the display file is empty: kalendo has no file to write."}},
      {"no trailing separator",
       {screens, display},
       {"Warning: the screen folder does not end with \"" + separator + "\"."}},
      {"no such screen folder",
       {board_.file("nowhere") + separator, display},
       {"Warning: the screen folder \"" + board_.file("nowhere") + separator +
        "\" does not exist."}},
      {"a file as the screen folder",
       {display + separator, display},
       {"Warning: the screen folder \"" + display + separator +
        "\" does not exist."}},
      {"no such display folder",
       {screens + separator, board_.file("gone/HELLO1.BBS")},
       {"Warning: the display file's folder \"" + board_.file("gone") +
        "\" does not exist."}},
      {"a DOS display file",
       {screens + separator, "C:\\DISP\\HELLO1.BBS"},
       {testing::kOnWindows
            ? "Warning: the display file's folder \"C:\\DISP\" does not exist."
            : "Warning: the display file \"C:\\DISP\\HELLO1.BBS\" goes in "
              "this folder."}},
  };
  writeFile(display, "old");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(setupWarnings(c.answers), c.warnings);
  }
}

TEST_F(SetupScreenTest, UnwritableFileShowsNoMessage) {
  const std::string path = board_.file("gone/KALENDO.CFG");
  console_.queueInput("s/");
  console_.queueInput("d");
  EXPECT_FALSE(runSetup(console_, path, &error_));
  EXPECT_NE(error_.find("\"" + path + "\""), std::string::npos) << error_;
  EXPECT_NE(error_.find(testing::kNoSuchFolder.text()), std::string::npos)
      << error_;
  EXPECT_FALSE(messageShown());
  EXPECT_EQ(console_.rowText(18), "");
  EXPECT_EQ(console_.row(), 18);
  EXPECT_EQ(console_.column(), 30);
  EXPECT_EQ(console_.foreground(), 15);
  EXPECT_EQ(console_.background(), 0);
  EXPECT_TRUE(board_.entries().empty());
}

}  // namespace
}  // namespace kalendo

#include "daily/holiday_outcome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "console/recording_console.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using namespace std::string_literals;
using testing::readFile;
using testing::TemporaryDirectory;
using testing::writeFile;

// The three messages, the last "Done!" at column 37 once the display file
// is in place, or "Failed!" at column 36 when it could not be written.
void expectThreeMessages(const RecordingConsole& console, bool written) {
  const std::string last = written ? "Done!" : "Failed!";
  EXPECT_EQ(console.text(13, 30, 19), "Today is a Holiday!");
  EXPECT_EQ(console.text(15, 30, 19), "Writing Output File");
  EXPECT_EQ(console.text(17, written ? 37 : 36, last.size()), last);
  EXPECT_EQ(console.rowText(16), "");
  for (int row : {13, 15, 17}) {
    EXPECT_EQ(console.at(row, 37).foreground, 2);
    EXPECT_EQ(console.at(row, 37).background, 0);
  }
  EXPECT_EQ(console.events(),
            (std::vector<std::string>{"Today is a Holiday!",
                                      "Writing Output File", last}));
}

TEST(HolidayOutcomeTest, CopiesTheOccasionScreenOverTheDisplayFile) {
  TemporaryDirectory directory;
  testing::makeDirectory(directory.file("screens"));
  const std::string screen =
      "@CLS@\r\n\xC9\xCD\xBB Merry \x00 Christmas\r\n@PAUSE@\r\n"s;
  writeFile(directory.file("screens/XMAS.BBS"), screen);
  writeFile(directory.file("HELLO1.BBS"),
            "yesterday's countdown, longer than the screen");
  RecordingConsole console;
  std::string error;
  EXPECT_TRUE(showHolidayOutcome(
      directory.file("screens/XMAS.BBS"),
      {directory.file("screens/"), directory.file("HELLO1.BBS")}, console,
      &error))
      << error;
  expectThreeMessages(console, true);
  EXPECT_EQ(readFile(directory.file("HELLO1.BBS")), screen);
  EXPECT_EQ(console.foreground(), 2);
}

// Every way the copy can fail is reported in one line naming what failed,
// after the messages, the last of which says it failed, and leaves the board
// as it was.
TEST(HolidayOutcomeTest, CopyThatFailsSaysWhatFailed) {
  TemporaryDirectory directory;
  testing::makeDirectory(directory.file("screens"));
  writeFile(directory.file("screens/NEWY.BBS"), "new year");
  testing::makeDirectory(directory.file("screens/XMAS.BBS"));
  writeFile(directory.file("HELLO1.BBS"), "old");
  testing::makeDirectory(directory.file("DISPLAY"));
  const std::string screens = directory.file("screens/");
  struct Case {
    const char* name;
    ScreenCode code;
    std::string outputFile;
    std::string error;
  } kCases[] = {
      {"screen is a folder", "XMAS", directory.file("HELLO1.BBS"),
       "cannot read \"" + screens + "XMAS.BBS\": Is a directory"},
      {"screen vanished", "FULL", directory.file("HELLO1.BBS"),
       "cannot open \"" + screens +
           "FULL.BBS\": " + testing::kNoSuchFile.text()},
      {"display file is a folder", "NEWY", directory.file("DISPLAY"),
       "cannot replace \"" + directory.file("DISPLAY") + "\": Is a directory"},
      {"display file's folder is missing", "NEWY",
       directory.file("gone/HELLO1.BBS"),
       "cannot create a file beside \"" + directory.file("gone/HELLO1.BBS") +
           "\": " + testing::kNoSuchFolder.text()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = directory.entries();
    RecordingConsole console;
    std::string error;
    EXPECT_FALSE(showHolidayOutcome(occasionScreenPath(screens, c.code),
                                    {screens, c.outputFile}, console, &error));
    EXPECT_EQ(error, c.error);
    expectThreeMessages(console, false);
    EXPECT_EQ(readFile(directory.file("HELLO1.BBS")), "old");
    EXPECT_EQ(directory.entries(), before);
  }
}

}  // namespace
}  // namespace kalendo

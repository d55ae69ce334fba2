#include "daily/holiday_outcome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "console/recording_console.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using namespace std::string_literals;
using testing::readFile;
using testing::TemporaryDirectory;
using testing::writeFile;

void expectThreeMessages(const RecordingConsole& console) {
  EXPECT_EQ(console.text(13, 30, 19), "Today is a Holiday!");
  EXPECT_EQ(console.text(15, 30, 19), "Writing Output File");
  EXPECT_EQ(console.text(17, 37, 5), "Done!");
  EXPECT_EQ(console.rowText(16), "");
  for (int row : {13, 15, 17}) {
    EXPECT_EQ(console.at(row, 37).foreground, 2);
    EXPECT_EQ(console.at(row, 37).background, 0);
  }
  EXPECT_EQ(console.events(),
            (std::vector<std::string>{"Today is a Holiday!",
                                      "Writing Output File", "Done!"}));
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
  showHolidayOutcome("XMAS",
                     {directory.file("screens/"), directory.file("HELLO1.BBS")},
                     console);
  expectThreeMessages(console);
  EXPECT_EQ(readFile(directory.file("HELLO1.BBS")), screen);
  EXPECT_EQ(console.foreground(), 2);
}

TEST(HolidayOutcomeTest, MissingScreenLeavesTheDisplayFileAlone) {
  TemporaryDirectory directory;
  writeFile(directory.file("HELLO1.BBS"), "old");
  RecordingConsole console;
  showHolidayOutcome("NEWY",
                     {directory.file("nowhere/"), directory.file("HELLO1.BBS")},
                     console);
  expectThreeMessages(console);
  EXPECT_EQ(readFile(directory.file("HELLO1.BBS")), "old");
}

TEST(HolidayOutcomeTest,
     UnwritableDestinationIsSilentAndLeavesNoTemporaryFile) {
  TemporaryDirectory directory;
  writeFile(directory.file("NEWY.BBS"), "new year");
  testing::makeDirectory(
      directory.file("HELLO1.BBS"));  // a directory in the way
  RecordingConsole console;
  showHolidayOutcome(
      "NEWY", {directory.path() + "/", directory.file("HELLO1.BBS")}, console);
  expectThreeMessages(console);
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{"HELLO1.BBS", "NEWY.BBS"}));
}

}  // namespace
}  // namespace kalendo

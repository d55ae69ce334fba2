#include "daily/countdown_screen.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "calendar/builtin_lists.h"
#include "calendar/countdown_schedule.h"
#include "calendar/occasion_rules.h"
#include "console/recording_console.h"
#include "display/dialect_writer.h"
#include "kalendo_config.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"
#include "text/lines.h"

namespace kalendo {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;

const std::string kIndent(16, ' ');
const std::string kDouble39 =
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD";
const std::string kContact =
    std::string(" Data ") + kDataPhone + "    FidoNet " + kNodeAddress + " ";

// The display file as written out by hand, with the countdown row and the
// title row supplied.
std::string expectedFile(const std::string& countdownRow,
                         const std::string& titleRow) {
  const std::string lines[] = {
      "@CLS@",
      "",
      "",
      kIndent + "@1B@\xD5" + kDouble39 + "\xB8@0F@",
      kIndent +
          "@1B@\xB3@1C@      KALENDO - Holiday Countdown      @1B@\xB3@0F@",
      kIndent + "@1B@\xB3@1C@" + kContact + "@1B@\xB3@0F@",
      kIndent + "@1B@\xC6" + kDouble39 + "\xB5@0F@",
      kIndent + "@1B@\xB3                                       \xB3@0F@",
      kIndent + countdownRow,
      kIndent + "@1B@\xB3                                       \xB3@0F@",
      kIndent + titleRow,
      kIndent + "@1B@\xB3                                       \xB3@0F@",
      kIndent + "@1B@\xD4" + kDouble39 + "\xBE@0F@",
      "",
      "",
      "",
      "@PAUSE@",
  };
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

TEST(CountdownScreenTest, FileMatchesTheHandWrittenBytes) {
  struct Case {
    Countdown countdown;
    std::string countdownRow, titleRow;
  } kCases[] = {
      {{45, kHalloween},
       "@1B@\xB3@1E@      There are only 45 days until@1B@     \xB3@0F@",
       "@1B@\xB3     @1E@          Halloween     @1B@          \xB3@0F@"},
      {{10, kNewYearsDay},
       "@1B@\xB3@1E@      There are only 10 days until@1B@     \xB3@0F@",
       "@1B@\xB3     @1E@        New Years Day   @1B@          \xB3@0F@"},
      {{9, kStPatricksDay},
       "@1B@\xB3@1E@      There are only 9 days until@1B@      \xB3@0F@",
       "@1B@\xB3     @1E@      St. Patrick's Day @1B@          \xB3@0F@"},
      {{1, kValentinesDay},
       "@1B@\xB3@1E@             Tommorrow is        @1B@      \xB3@0F@",
       "@1B@\xB3     @1E@       Valentines  Day  @1B@          \xB3@0F@"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.countdown.days);
    EXPECT_EQ(countdownFile(c.countdown),
              expectedFile(c.countdownRow, c.titleRow));
  }
}

TEST(CountdownScreenTest, CountdownLineWidths) {
  EXPECT_EQ(countdownLine(5), "      There are only 5 days until");
  EXPECT_EQ(countdownLine(5).size(), 33u);
  EXPECT_EQ(countdownLine(63).size(), 34u);
  EXPECT_EQ(countdownLine(1), "             Tommorrow is        ");
  for (int days : {1, 2, 9, 10, 63, 99}) {
    for (const std::string& row : countdownPanel({days, kLaborDay})) {
      EXPECT_EQ(row.size(), 41u) << days << ": " << row;
    }
  }
}

// The panel is what a caller sees in the file: the same 41 characters on
// rows 4 to 13 once the display codes and the indent are left aside.
TEST(CountdownScreenTest, PanelAndFileShowTheSameText) {
  for (int days : {1, 7, 45}) {
    const Countdown countdown{days, kThanksgivingDay};
    RecordingConsole console;
    TemporaryDirectory directory;
    std::string error;
    ASSERT_TRUE(showCountdown(countdown, {"", directory.file("OUT.BBS")},
                              Dialect::kAtCodes, console, &error))
        << error;
    const std::string file = readFile(directory.file("OUT.BBS"));
    ASSERT_EQ(file, countdownFile(countdown));
    const std::vector<std::string_view> lines = splitLines(file);
    for (int number = 4; number <= 13; ++number) {
      const std::string visible =
          std::regex_replace(std::string(lines.at(number - 1).substr(16)),
                             std::regex("@[0-9A-F]{2}@"), "");
      EXPECT_EQ(console.text(number, 19, 41), visible) << "row " << number;
    }
  }
}

TEST(CountdownScreenTest, PanelColoursAndMessagePositions) {
  RecordingConsole console;
  console.setColors(7, 0);
  TemporaryDirectory directory;
  std::string error;
  ASSERT_TRUE(showCountdown({45, kHalloween}, {"", directory.file("OUT.BBS")},
                            Dialect::kAtCodes, console, &error));
  EXPECT_EQ(console.clears(), 1);
  for (int row = 4; row <= 13; ++row) {
    for (int column : {19, 40, 59}) {
      EXPECT_EQ(console.at(row, column).foreground, 15) << row << "," << column;
      EXPECT_EQ(console.at(row, column).background, 9) << row << "," << column;
    }
    // Only the panel's own characters take its colours.
    EXPECT_EQ(console.at(row, 18).background, 0);
    EXPECT_EQ(console.at(row, 60).background, 0);
  }
  EXPECT_EQ(console.text(4, 19, 1), "\xD5");
  EXPECT_EQ(console.text(13, 59, 1), "\xBE");
  EXPECT_EQ(console.text(9, 19, 41),
            "\xB3      There are only 45 days until     \xB3");
  EXPECT_EQ(console.text(15, 30, 19), "Writing Output File");
  EXPECT_EQ(console.text(16, 37, 5), "Done!");
  EXPECT_EQ(console.at(15, 30).foreground, 2);
  EXPECT_EQ(console.at(16, 37).background, 0);
  EXPECT_EQ(console.rowText(17), "");
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 0);
}

TEST(CountdownScreenTest, UnwritableDisplayFileIsReportedAfterThePanel) {
  RecordingConsole console;
  TemporaryDirectory directory;
  std::string error;
  const std::string output = directory.file("missing/OUT.BBS");
  EXPECT_FALSE(showCountdown({3, kHalloween}, {"", output}, Dialect::kAtCodes,
                             console, &error));
  EXPECT_EQ(error, "cannot create a file beside \"" + output +
                       "\": " + testing::kNoSuchFolder.text());
  EXPECT_EQ(console.text(16, 36, 7), "Failed!");
  EXPECT_EQ(console.events().back(), "Failed!");
  EXPECT_TRUE(directory.entries().empty());
}

// The titles of the built-in lists go unchecked when the lists are read
// (the operator's files are checked then): each must be writable as the
// countdown screen in every dialect.
TEST(CountdownScreenTest, EveryBuiltInTitleIsWritableInEveryDialect) {
  for (const BuiltinList& builtin : builtinLists()) {
    OccasionList list;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseOccasionList(builtin.text, builtin.name, &list, &errors));
    for (const OccasionRule& rule : list.rules) {
      if (rule.title.empty()) continue;
      for (const DialectName& dialect : kDialectNames) {
        std::string file, error;
        EXPECT_TRUE(writeScreen(countdownScreen({2, rule.title}),
                                dialect.dialect, &file, &error))
            << builtin.name << " line " << rule.line << " in " << dialect.name
            << ": " << error;
      }
    }
  }
}

}  // namespace
}  // namespace kalendo

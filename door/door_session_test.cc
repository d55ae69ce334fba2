#include "door/door_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "console/code_page.h"
#include "daily/language.h"
#include "daily/occasion_lists.h"
#include "daily/settings.h"
#include "door/door_words.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

// A caller whose bytes come at set times on a clock of the test's own: a
// wait with nothing to read moves the clock on by the whole wait.
class ScriptedLine final : public DoorLine {
 public:
  struct Event {
    std::int64_t at;
    int byte;  // or kHungUp
  };
  explicit ScriptedLine(std::vector<Event> events)
      : events_(events.begin(), events.end()) {}

  int read(int milliseconds) override {
    if (!events_.empty() && events_.front().at <= now_ + milliseconds) {
      now_ = std::max(now_, events_.front().at);
      const int byte = events_.front().byte;
      events_.pop_front();
      return byte;
    }
    now_ += milliseconds;
    return kNothing;
  }
  bool write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    return true;
  }
  std::int64_t now() override { return now_; }

  std::vector<std::string> writes;

 private:
  std::deque<Event> events_;
  std::int64_t now_ = 0;
};

std::vector<ScriptedLine::Event> typed(const std::string& keys,
                                       std::int64_t at = 10) {
  std::vector<ScriptedLine::Event> events;
  for (char key : keys) {
    events.push_back({at, static_cast<unsigned char>(key)});
    at += 10;
  }
  return events;
}

class DoorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CalendarDate today = makeCalendarDate(2027, 1, 3);
    std::vector<std::string> errors;
    ASSERT_TRUE(loadOccasionCalendar(settings_, &today, &calendar_, &errors));
    board_.settings = &settings_;
    board_.calendar = calendar_.get();
    board_.today = dayNumber(2027, 1, 3);
    board_.output = DoorOutput::kPlain;
  }

  // Runs the door on `line` from `day`; the end it came to.
  DoorEnd run(ScriptedLine& line, const DoorLimits& limits = {}, int day = 0) {
    if (day != 0) board_.today = day;
    DoorEnd end = DoorEnd::kQuit;
    std::string error;
    EXPECT_TRUE(runDoor(board_, limits, line, &end, &error)) << error;
    return end;
  }

  Settings settings_;
  std::shared_ptr<const OccasionCalendar> calendar_;
  DoorBoard board_;
};

TEST_F(DoorSessionTest, KeysMoveTheChosenDay) {
  struct Case {
    int year, month, day;
    std::string keys;
    const char* shown;  // the chosen day of the last screen
  };
  const Case cases[] = {
      {2027, 1, 3, "]", "Day 2027-01-04"},
      {2027, 1, 3, "[[[[", "Day 2026-12-30"},
      {2027, 1, 3, "\x1b[B\x1b[A\x1b[B", "Day 2027-01-10"},
      {2027, 1, 31, ">", "Day 2027-02-28"},
      {2024, 3, 31, "<", "Day 2024-02-29"},
      {2027, 1, 3, "\x1b[6~\x1b[6~\x1b[5~", "Day 2027-02-03"},
      // The first and last days of the calendar's years hold.
      {1, 1, 1, "[<\x1b[A", "Day 0001-01-01"},
      {9999, 12, 31, "]>\x1b[B", "Day 9999-12-31"},
      // The help, and any key back from it to the same day.
      {2027, 1, 3, "]?x", "Day 2027-01-04"},
  };
  for (const Case& c : cases) {
    ScriptedLine line(typed(c.keys + "q"));
    EXPECT_EQ(run(line, {}, dayNumber(c.year, c.month, c.day)), DoorEnd::kQuit);
    ASSERT_FALSE(line.writes.empty());
    EXPECT_NE(line.writes.back().find(c.shown), std::string::npos)
        << c.keys << "\n"
        << line.writes.back();
  }
}

TEST_F(DoorSessionTest, EndsAsTheCallerOrTheClockSays) {
  constexpr std::int64_t kMinute = 60 * 1000;
  struct Case {
    const char* what;
    std::vector<ScriptedLine::Event> events;
    DoorLimits limits;
    DoorEnd end;
    std::int64_t endsAt;
    const char* lastWrite;  // the start of it; empty for a screen
  };
  const Case cases[] = {
      {"Q", typed("Q"), {}, DoorEnd::kQuit, 10, ""},
      // A lone Escape is the Escape key once nothing follows it.
      {"Esc", typed("\x1b"), {}, DoorEnd::kQuit, 310, ""},
      {"hang-up", {{5000, DoorLine::kHungUp}}, {}, DoorEnd::kHungUp, 5000, ""},
      {"idle",
       {},
       {5 * kMinute, {}},
       DoorEnd::kIdle,
       5 * kMinute,
       "\r\nNo key pressed"},
      // A key starts the idle time again.
      {"idle after a key",
       typed("]", 4 * kMinute),
       {5 * kMinute, {}},
       DoorEnd::kIdle,
       9 * kMinute,
       "\r\nNo key pressed"},
      // Keys do not stretch the time left.
      {"time up",
       typed("]]]", kMinute),
       {5 * kMinute, 2 * kMinute},
       DoorEnd::kTimeUp,
       2 * kMinute,
       "\r\nYour time"},
      // Bytes that are no key show nothing, but the caller is there: the
      // idle time starts again.
      {"no key",
       typed("\x01\x01", 4 * kMinute),
       {5 * kMinute, {}},
       DoorEnd::kIdle,
       9 * kMinute + 10,
       "\r\nNo key pressed"},
  };
  for (const Case& c : cases) {
    ScriptedLine line(c.events);
    EXPECT_EQ(run(line, c.limits), c.end) << c.what;
    EXPECT_EQ(line.now(), c.endsAt) << c.what;
    ASSERT_FALSE(line.writes.empty()) << c.what;
    if (*c.lastWrite != 0) {
      EXPECT_EQ(line.writes.back().rfind(c.lastWrite, 0), 0u)
          << c.what << ": " << line.writes.back();
    } else {
      EXPECT_EQ(line.writes.back().find("No key"), std::string::npos) << c.what;
    }
  }
}

// Every language × every terminal: the door's own lines reach the caller in
// the board's language, in the terminal's bytes (the code page, or UTF-8),
// and no English line is left among them.
TEST(DoorSessionLanguagesTest, TheDoorsLinesAreInTheBoardsLanguage) {
  constexpr std::int64_t kMinute = 60 * 1000;
  for (const DoorWordsRow& words : doorWordsRows()) {
    // The code page of the language's letters, as its boards use it.
    std::string_view page = "437";
    if (words.language == "da" || words.language == "nb") page = "865";
    if (words.language == "ru") page = "866";
    const CodePage codePage = *findCodePage(page);
    Settings settings;
    std::string error;
    ASSERT_TRUE(parseSettings("language = " + std::string(words.language) +
                                  "\ncodepage = " + std::string(page) + "\n",
                              &settings, &error))
        << error;
    const CalendarDate today = makeCalendarDate(2027, 1, 3);
    std::shared_ptr<const OccasionCalendar> calendar;
    std::vector<std::string> errors;
    ASSERT_TRUE(loadOccasionCalendar(settings, &today, &calendar, &errors));
    for (DoorOutput output :
         {DoorOutput::kAnsi, DoorOutput::kAnsiUtf8, DoorOutput::kPlain}) {
      DoorBoard board;
      board.settings = &settings;
      board.calendar = calendar.get();
      board.today = dayNumber(2027, 1, 3);
      board.output = output;
      board.callerName = "Zo\x89";  // Zoë in code page 437 and 865
      // The bytes the caller's terminal takes for a UTF-8 text.
      const auto shown = [&](std::string_view text) {
        if (output == DoorOutput::kAnsiUtf8) return std::string(text);
        std::string bytes, reason;
        EXPECT_TRUE(utf8ToCodePage(codePage, text, &bytes, &reason));
        return bytes;
      };
      const std::string what = std::string(words.language) + " output " +
                               std::to_string(static_cast<int>(output));
      for (const bool timeUp : {false, true}) {
        // '?' and a key back, U and a key back, then nothing until the door
        // ends.
        ScriptedLine line(typed("?xUx"));
        DoorLimits limits{5 * kMinute, {}};
        if (timeUp) limits.leftMilliseconds = 2 * kMinute;
        DoorEnd end = DoorEnd::kQuit;
        ASSERT_TRUE(runDoor(board, limits, line, &end, &error)) << error;
        EXPECT_EQ(end, timeUp ? DoorEnd::kTimeUp : DoorEnd::kIdle) << what;
        ASSERT_EQ(line.writes.size(), 6u) << what;
        const std::string& first = line.writes[0];
        const std::string name = output == DoorOutput::kAnsiUtf8
                                     ? codePageToUtf8(codePage, "Zo\x89")
                                     : "Zo\x89";
        const std::string greeting =
            fillIn(shown(words.greeting), "name", name);
        EXPECT_NE(first.find(greeting), std::string::npos) << what << first;
        // The keys line: in plain text without its leading blank.
        EXPECT_NE(first.find(shown(words.keys.substr(1))), std::string::npos)
            << what << first;
        for (std::string_view help : words.help) {
          EXPECT_NE(line.writes[1].find(shown(help) + "\r\n"),
                    std::string::npos)
              << what << ": " << help;
        }
        // Back from the help, the greeting is not said again.
        EXPECT_EQ(line.writes[2].find(greeting), std::string::npos) << what;
        // The occasions ahead under their heading, the way back under them.
        const std::string heading =
            fillIn(words.upcoming, "date", "2027-01-03");
        for (std::string_view text :
             {std::string_view(heading), words.daysToGo, words.help.back()}) {
          EXPECT_NE(line.writes[3].find(shown(text)), std::string::npos)
              << what << ": " << text << "\n"
              << line.writes[3];
        }
        EXPECT_EQ(line.writes[5],
                  "\r\n" + shown(timeUp ? words.timeUp : words.idle) + "\r\n")
            << what;
        if (output == DoorOutput::kPlain) {
          EXPECT_NE(line.writes[2].find(shown(words.day) + " 2027-01-03"),
                    std::string::npos)
              << what << line.writes[2];
        }
        if (words.language != "en") {
          for (const std::string& written : line.writes) {
            EXPECT_EQ(written.find("the board"), std::string::npos) << what;
            EXPECT_EQ(written.find("Q back"), std::string::npos) << what;
          }
        }
      }
    }
  }
}

using testing::makeDirectory;
using testing::writeFile;

// The screen that Enter shows as the caller's terminal takes it: cleared in
// the normal colours, the screen's own colours and text, then the line that
// leads back.
constexpr char kAnsiStart[] = "\x1b[0m\x1b[2J\x1b[H";
constexpr char kBackLine[] = "Press a key to go back to the calendar.";

// A board with its screen folder: New Year's Day has a screen of two lines
// in colour, with a letter of the code page (Zoë); the 18th of January is
// the board's own occasion and Martin Luther King Day at once.
class DoorScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeDirectory(folder_.file("screens"));
    writeFile(folder_.file("screens/NEWY.BBS"),
              "@CLS@@1E@Hi@0F@ there\r\nZo\x89\r\n");
    writeFile(folder_.file("board.occ"), "GEBU  Jan 18  = Ada's birthday\n");
    load("");
  }

  // Loads the board's calendar with `more` settings after its lists.
  void load(const std::string& more) {
    std::string error;
    settings_ = Settings{};
    ASSERT_TRUE(parseSettings("occasions = " + folder_.file("board.occ") +
                                  "\noccasions = us\n" + more,
                              &settings_, &error))
        << error;
    const CalendarDate today = makeCalendarDate(2027, 1, 3);
    std::vector<std::string> errors;
    ASSERT_TRUE(loadOccasionCalendar(settings_, &today, &calendar_, &errors));
    board_.settings = &settings_;
    board_.calendar = calendar_.get();
    board_.today = dayNumber(2027, 1, 3);
    board_.screenDirectory = folder_.file("screens/");
  }

  // The door's writes for `keys` typed from today (or from `day`), Q after
  // them.
  std::vector<std::string> writes(const std::string& keys, DoorOutput output,
                                  int day = 0) {
    board_.output = output;
    if (day != 0) board_.today = day;
    ScriptedLine line(typed(keys + "q"));
    DoorEnd end = DoorEnd::kHungUp;
    std::string error;
    EXPECT_TRUE(runDoor(board_, {}, line, &end, &error)) << error;
    EXPECT_EQ(end, DoorEnd::kQuit);
    return line.writes;
  }

  testing::TemporaryDirectory folder_;
  DoorBoard board_;
  Settings settings_;
  std::shared_ptr<const OccasionCalendar> calendar_;
};

// Enter on New Year's Day (two days back from today) shows its screen in
// each terminal; any key goes back to the same day's month.
TEST_F(DoorScreensTest, EnterShowsTheOccasionsScreenAndAnyKeyGoesBack) {
  struct Case {
    DoorOutput output;
    std::string screen;  // the write after Enter
  };
  const Case cases[] = {
      {DoorOutput::kAnsi,
       std::string(kAnsiStart) +
           "\x1b[H\x1b[2J\x1b[0;1;33;44mHi\x1b[0;1;37;40m there\r\n"
           "\x1b[0;1;37;40mZo\x89\r\n\x1b[0m" +
           kBackLine},
      {DoorOutput::kAnsiUtf8,
       std::string(kAnsiStart) +
           "\x1b[H\x1b[2J\x1b[0;1;33;44mHi\x1b[0;1;37;40m there\r\n"
           "\x1b[0;1;37;40mZo\xC3\xAB\r\n\x1b[0m" +
           kBackLine},
      // Plain text: no escape code at all.
      {DoorOutput::kPlain,
       std::string("\r\nHi there\r\nZo\x89\r\n") + kBackLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.output));
    const std::vector<std::string> shown = writes("[[\rx", c.output);
    // The month, two moves, the screen, the month again.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[3], c.screen);
    EXPECT_EQ(shown[4], shown[2]);
    const std::string day = c.output == DoorOutput::kPlain
                                ? "Day 2027-01-01"
                                : " 2027-01-01  New Year's Day";
    EXPECT_NE(shown[4].find(day), std::string::npos) << shown[4];
  }
}

// What Enter shows when the screen folder does not give the day's own
// screen: as the daily run would, a numbered screen, the screen of the
// date's other occasion, or the countdown; on a day without an occasion,
// nothing.
TEST_F(DoorScreensTest, EnterShowsWhatTheDailyRunWouldShow) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // in screens/
    std::string keys;                // from 3 January, Enter after them
    std::size_t moves;               // the days they move
    std::string back;                // the keys that lead back to the month
    std::vector<std::string> shown;  // one of these is on the screen
  };
  const Case cases[] = {
      {"numbered screens",
       {{"NEWY.BB1", "one\r\n"}, {"NEWY.BB2", "two\r\n"}},
       "[[",
       2,
       "x",
       {"one", "two"}},
      // The 18th: the board's birthday has no screen, King Day has one.
      {"the date's other occasion",
       {{"KING.BBS", "dream\r\n"}},
       "\x1b[B\x1b[B]",
       3,
       "x",
       {"dream"}},
      // The countdown screen pauses at its end, as the display file does.
      {"no screen: the countdown", {}, "[[", 2, "xx", {"44 days until"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(folder_.file("screens/NEWY.BBS").c_str());
    for (const auto& [name, bytes] : c.files) {
      writeFile(folder_.file("screens/" + name), bytes);
    }
    std::set<std::string> seen;
    // The numbered screens are picked at random: forty tries see both.
    for (int i = 0; i < 40; ++i) {
      const std::vector<std::string> shown =
          writes(c.keys + "\r" + c.back, DoorOutput::kPlain);
      // The moves' months, the screen's pages, the month again.
      const std::size_t pages = c.back.size();
      ASSERT_EQ(shown.size(), 1 + c.moves + pages + 1);
      std::string screen;
      for (std::size_t i = shown.size() - 1 - pages; i + 1 < shown.size();
           ++i) {
        screen += shown[i];
      }
      ASSERT_TRUE(screen.ends_with(kBackLine)) << screen;
      EXPECT_NE(shown.back().find("Day 2027-01-"), std::string::npos);
      for (const std::string& text : c.shown) {
        if (screen.find(text) != std::string::npos) seen.insert(text);
      }
    }
    EXPECT_EQ(seen.size(), c.shown.size());
    for (const auto& [name, bytes] : c.files) {
      std::remove(folder_.file("screens/" + name).c_str());
    }
  }
  // Today, 3 January, has no occasion: Enter shows nothing.
  const std::vector<std::string> shown = writes("\r\r", DoorOutput::kAnsi);
  EXPECT_EQ(shown.size(), 1u);
}

// An occasion without a screen and without a countdown target after it
// (the board's only target, once, lies before it): a line that says so.
TEST_F(DoorScreensTest, EnterWithNothingToShowSaysSo) {
  writeFile(folder_.file("own.occ"),
            "ONCE  Jan 10 until 2027  = Once -> Once\n"
            "GEBU  Jan 18  = Ada's birthday\n");
  std::string error;
  settings_ = Settings{};
  ASSERT_TRUE(parseSettings("occasions = " + folder_.file("own.occ") + "\n",
                            &settings_, &error))
      << error;
  const CalendarDate today = makeCalendarDate(2027, 1, 3);
  std::vector<std::string> errors;
  ASSERT_TRUE(loadOccasionCalendar(settings_, &today, &calendar_, &errors));
  board_.calendar = calendar_.get();
  const std::vector<std::string> shown =
      writes("\rx", DoorOutput::kPlain, dayNumber(2027, 1, 18));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1], "\r\nThere is no screen for this day.\r\n\r\n" +
                          std::string(kBackLine));
  EXPECT_EQ(shown[2], shown[0]);
}

// A screen that is no file to read (a FIFO, which would hang the door if
// it were opened for reading, a folder) or cannot be read in the board's
// dialect gives the countdown, as it does the daily run's outputs.
TEST_F(DoorScreensTest, AScreenThatCannotBeReadGivesTheCountdown) {
  struct Case {
    const char* what;
    std::string settings;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
#ifndef _WIN32
      {"a FIFO", "",
       [](const std::string& path) {
         ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
       }},
#endif
      {"a folder", "", [](const std::string& path) { makeDirectory(path); }},
      // A cursor move has no place in a file of lines.
      {"a cursor move in ansi", "screen-dialect = ansi\n",
       [](const std::string& path) { writeFile(path, "\x1b[5;5Hx\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.settings);
    const std::string path = folder_.file("screens/NEWY.BBS");
    std::remove(path.c_str());
    c.make(path);
    const std::vector<std::string> shown = writes("[[\rxx", DoorOutput::kPlain);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_NE(shown[3].find("44 days until"), std::string::npos) << shown[3];
    EXPECT_TRUE(shown[4].ends_with(kBackLine)) << shown[4];
    std::filesystem::remove(path);
  }
}

// U lists the occasions of the 60 days after the chosen day, each with its
// days to go from it; two occasions of one date are both listed; any key
// goes back.
TEST_F(DoorScreensTest, UListsTheNextSixtyDaysWithTheirCountdowns) {
  const std::vector<std::string> plain = writes("Ux", DoorOutput::kPlain);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[1],
            "\r\n"
            " Occasions of the next 60 days from 2027-01-03\r\n"
            "\r\n"
            " Days\r\n"
            "   15  2027-01-18 Mon   Ada's birthday\r\n"
            "   15  2027-01-18 Mon   Martin Luther King Day\r\n"
            "   19  2027-01-22 Fri   full moon\r\n"
            "   38  2027-02-10 Wed   Ash Wednesday\r\n"
            "   40  2027-02-12 Fri   Lincoln's birthday\r\n"
            "   42  2027-02-14 Sun   Valentine's Day\r\n"
            "   43  2027-02-15 Mon   Presidents' Day\r\n"
            "   48  2027-02-20 Sat   full moon\r\n"
            "   50  2027-02-22 Mon   Washington's birthday\r\n"
            "\r\n"
            " Press a key to go back to the calendar.\r\n");
  EXPECT_EQ(plain[2], plain[0]);
  // From the chosen day: a day on, one day less to go.
  const std::vector<std::string> moved = writes("]Ux", DoorOutput::kPlain);
  ASSERT_EQ(moved.size(), 4u);
  EXPECT_NE(moved[2].find("from 2027-01-04\r\n"), std::string::npos);
  EXPECT_NE(moved[2].find("   14  2027-01-18 Mon   Ada's birthday\r\n"),
            std::string::npos);
  // With ANSI the same lines in colour on a cleared screen of at most 23
  // lines, in the code page or in UTF-8.
  for (DoorOutput output : {DoorOutput::kAnsi, DoorOutput::kAnsiUtf8}) {
    const std::vector<std::string> shown = writes("Ux", output);
    ASSERT_EQ(shown.size(), 3u);
    const std::string& screen = shown[1];
    EXPECT_TRUE(screen.starts_with("\x1b[H\x1b[2J")) << screen;
    EXPECT_NE(screen.find("\x1b[0;1;31;40m   15  2027-01-18 Mon   Martin "
                          "Luther King Day\r\n"),
              std::string::npos)
        << screen;
    EXPECT_LE(std::count(screen.begin(), screen.end(), '\n'), 23);
    EXPECT_EQ(shown[2], shown[0]);
  }
}

// U at the year's end: from 20 December the occasions of the January after;
// at the end of year 9999 the list stops with the calendar's last day.
TEST_F(DoorScreensTest, UReachesIntoTheNextYearAndStopsAtTheLastDay) {
  struct Case {
    int year, month, day;
    std::vector<std::string> lines;  // among the lines listed
    std::string after;               // no line names this
  };
  const Case cases[] = {
      {2026,
       12,
       20,
       {"    5  2026-12-25 Fri   Christmas Day\r\n",
        "   12  2027-01-01 Fri   New Year's Day\r\n",
        "   29  2027-01-18 Mon   Ada's birthday\r\n",
        "   29  2027-01-18 Mon   Martin Luther King Day\r\n"},
       "2027-02-19"},
      {9999,
       12,
       20,
       {"    5  9999-12-25 Sat   Christmas Day\r\n",
        "   11  9999-12-31 Fri   New Year's Eve\r\n"},
       "10000-"},
      {9999, 12, 31, {" No occasions in the next 60 days.\r\n"}, "10000-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::vector<std::string> shown =
        writes("Ux", DoorOutput::kPlain, dayNumber(c.year, c.month, c.day));
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& text : c.lines) {
      EXPECT_NE(shown[1].find(text), std::string::npos) << text << shown[1];
    }
    EXPECT_EQ(shown[1].find(c.after), std::string::npos) << shown[1];
  }
}

// More occasions than a screen holds: as many as fit, then "...".
TEST_F(DoorScreensTest, UCutsAListLongerThanTheScreen) {
  std::string occasions;
  for (int day = 4; day <= 31; ++day) {
    occasions += "D" + std::to_string(day) + "  Jan " + std::to_string(day) +
                 "  = day " + std::to_string(day) + "\n";
  }
  writeFile(folder_.file("board.occ"), occasions);
  load("");
  for (DoorOutput output :
       {DoorOutput::kAnsi, DoorOutput::kAnsiUtf8, DoorOutput::kPlain}) {
    const std::vector<std::string> shown = writes("Ux", output);
    ASSERT_EQ(shown.size(), 3u);
    const std::string& screen = shown[1];
    // The heading, a blank, the head of the days, 17 occasions, "...", a
    // blank and the way back: 23 lines.
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'),
              output == DoorOutput::kPlain ? 24 : 23);
    EXPECT_NE(screen.find("   16  2027-01-19 Tue   day 19\r\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("day 20"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" ...\r\n"), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace kalendo

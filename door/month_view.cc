/*
 * Builds the bytes for the door's month, upcoming and help views from a read-only board and a
 * selected day number; no state is kept between calls. The month goes to a grid or to plain lines
 * by the kind of output, and both draw on the same helpers for names, titles, columns and dates.
 * Grid and upcoming text is laid out in the board's code page, where widths are counted in bytes,
 * and then goes through writeScreen in the caller's dialect. The plain month and the help are
 * assembled as bytes directly, so their texts must be converted before they are appended.
 */
#include "door/month_view.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "console/code_page.h"
#include "daily/board_words.h"
#include "daily/countdown_screen.h"
#include "daily/settings.h"
#include "display/dialect_writer.h"
#include "display/screen.h"
#include "door/calendar_words.h"
#include "door/door_words.h"
#include "text/lines.h"

namespace kalendo {
namespace {

constexpr int kTitleColour = makeColour(0, 15);          // bright white
constexpr int kHeaderColour = makeColour(0, 14);         // yellow
constexpr int kDayColour = makeColour(0, 7);             // light grey
constexpr int kTodayColour = makeColour(0, 15);          // bright white
constexpr int kOccasionColour = makeColour(0, 12);       // light red
constexpr int kChosenColour = makeColour(7, 0);          // black on light grey
constexpr int kChosenOccasionColour = makeColour(7, 4);  // red on light grey
constexpr int kDetailColour = makeColour(0, 11);         // light cyan
constexpr int kKeysColour = makeColour(0, 8);            // dark grey
constexpr int kGreetingColour = makeColour(0, 10);       // light green

// The grid's seven columns, each kCellWidth wide from column kGridColumn.
constexpr int kGridColumn = 6;
// A cell is one blank, four columns for the marked day and five blanks. With the five blanks
// before the grid, seven cells end at column 75, inside kLineWidth.
constexpr int kCellWidth = 10;
// Six rows hold the longest case: six blank cells before the 1st and 31 days make 37 cells, more
// than five rows of seven.
constexpr int kWeekRows = 6;
// One column short of 80, so that a full line does not make the terminal wrap by itself.
constexpr int kLineWidth = 79;

// `text`, UTF-8, in the board's code page, each character it lacks as
// \xNN so that nothing shows as another letter.
std::string inCodePage(const Settings& settings, std::string_view text) {
  // A failed conversion drops whatever is in `bytes` and converts the whole text again with
  // escapes, so this function has no failure to report.
  std::string bytes;
  std::string ignored;
  if (utf8ToCodePage(settings.codePage, text, &bytes, &ignored)) return bytes;
  return codePageOrEscapes(settings.codePage, text);
}

// Counts bytes, so the text must already be in a form where one byte takes one column. Longer text
// is cut, which keeps the columns after it in place.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  if (text.size() > width) text.resize(width);
  return text;
}

// `text` cut to a line of the terminal.
std::string cut(const std::string& text) { return text.substr(0, kLineWidth); }

// An odd blank left over falls on the right and is not written: 10 bytes in a width of 79 get 34
// blanks in front and none behind.
std::string centred(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return std::string((width - text.size()) / 2, ' ') + text;
}

std::string twoDigits(int day) {
  return (day < 10 ? " " : "") + std::to_string(day);
}

CalendarDate calendarDateOf(int dayNumber) {
  const CivilDate civil = civilDate(dayNumber);
  return makeCalendarDate(civil.year, civil.month, civil.day);
}

// The names of the day's occasions, in the code page, ", " between them.
std::string occasionNames(const DoorBoard& board, int dayNumber) {
  const CalendarDate date = calendarDateOf(dayNumber);
  std::string names;
  for (ScreenCode code : board.calendar->occasionsOn(date)) {
    if (!names.empty()) names += ", ";
    // The name is looked up for the year of the date, so the same code may be asked for under
    // different years. An empty name falls back to the code, so no occasion is left out of the
    // list.
    const std::string_view name =
        board.calendar->occasionName(code, date.fullYear);
    names += inCodePage(*board.settings, name.empty() ? code : name);
  }
  return names;
}

std::string monthTitle(const DoorBoard& board, int year, int month) {
  // Settings without a language take the English row. `month` counts from 1 and the table from 0.
  const CalendarWordsRow& words = calendarWords(
      board.settings->language ? board.settings->language->code : "en");
  return inCodePage(*board.settings, words.months[month - 1]) + " " +
         std::to_string(year);
}

// The greeting of the first screen in the code page; empty for a caller
// whose name shows nothing.
std::string greeting(const DoorBoard& board) {
  const std::string name = shownCallerName(board.callerName);
  if (name.empty()) return "";
  // The name is filled in after the template is converted, so its bytes stay as shownCallerName
  // returned them.
  return fillIn(
      inCodePage(*board.settings, doorWords(*board.settings).greeting), "name",
      name);
}

// The weekday names in the grid's order, each in the code page.
std::vector<std::string> weekdayNames(const DoorBoard& board) {
  const CalendarWordsRow& words = calendarWords(
      board.settings->language ? board.settings->language->code : "en");
  // Counts from 0 for Monday, as the weekday table does. A country that starts on Sunday gives 6,
  // and the loop then takes entries 6, 0, 1 up to 5.
  const int first = firstWeekday(boardCountry(*board.settings));
  std::vector<std::string> names;
  for (int i = 0; i < 7; ++i) {
    names.push_back(
        inCodePage(*board.settings, words.weekdays[(first + i) % 7]));
  }
  return names;
}

// The grid column of a day: 0 for the board's first day of the week.
int columnOf(const DoorBoard& board, int dayNumber) {
  // Turns a week counted from Sunday into one counted from Monday. With a first weekday of 6, a
  // Sunday gives 6 - 6 + 7 = 7, column 0, and a Monday 0 - 6 + 7 = 1, column 1; adding 7 keeps the
  // remainder from going negative.
  const int monday = (weekday(dayNumber) + 6) % 7;  // 0 Monday
  return (monday - firstWeekday(boardCountry(*board.settings)) + 7) % 7;
}

// The countdown box of the daily screen, as from `dayNumber`, its ten rows;
// none when no target lies ahead.
std::optional<std::vector<ScreenLine>> countdownRows(const DoorBoard& board,
                                                     int dayNumber,
                                                     std::string* error) {
  const std::optional<Countdown> countdown =
      board.calendar->countdownWithoutOccasion(calendarDateOf(dayNumber));
  // No target is an empty list, not nullopt: nullopt is kept for a failure, on which gridView
  // gives up, while an empty list only leaves the box out.
  if (!countdown) return std::vector<ScreenLine>{};
  Screen screen;
  if (!boardCountdownScreen(*countdown, board.settings->words, &screen,
                            error)) {
    return std::nullopt;
  }
  // Its lines 4 to 13 are the box.
  return std::vector<ScreenLine>(screen.lines.begin() + 3,
                                 screen.lines.begin() + 13);
}

// Lays out 23 fixed rows: title, greeting, weekday names, six weeks, a blank, the chosen day's
// detail, a colour reset, ten rows for the countdown and the keys. Each part fills its rows even
// when it has nothing to show, so nothing shifts as the caller moves between days and months.
bool gridView(const DoorBoard& board, int selected, bool greet,
              std::string* bytes, std::string* error) {
  const CivilDate chosen = civilDate(selected);
  const int first = dayNumber(chosen.year, chosen.month, 1);
  const int days = daysInMonth(chosen.year, chosen.month);
  Screen screen;
  screen.lines.push_back(
      {clearPiece(), colourPiece(kTitleColour),
       textPiece(
           centred(monthTitle(board, chosen.year, chosen.month), kLineWidth))});
  const std::string hello = greet ? greeting(board) : "";
  if (hello.empty()) {
    // An empty line holds the greeting's row, so the grid stands at the same height with and
    // without it.
    screen.lines.push_back({});
  } else {
    screen.lines.push_back(
        {colourPiece(kGreetingColour), textPiece(centred(hello, kLineWidth))});
  }
  std::string header(kGridColumn - 1, ' ');
  for (const std::string& name : weekdayNames(board)) {
    // The blank in front puts the name above the day's left marker. Names of more than nine bytes
    // are cut to the cell.
    header += padded(" " + name, kCellWidth);
  }
  screen.lines.push_back({colourPiece(kHeaderColour), textPiece(header)});
  const int lead = columnOf(board, first);
  for (int week = 0; week < kWeekRows; ++week) {
    ScreenLine line = {colourPiece(kDayColour),
                       textPiece(std::string(kGridColumn - 1, ' '))};
    for (int column = 0; column < 7; ++column) {
      // `lead` is the number of cells before the 1st. With a lead of 5, row 0 column 5 is day 1,
      // row 1 column 0 is 7 + 0 - 5 + 1 = 3, and row 5 column 0 is day 31.
      const int day = week * 7 + column - lead + 1;
      if (day < 1 || day > days) {
        // Cells before the 1st need their blanks to push the days into their columns; after the
        // last day nothing follows on the row, so nothing is written.
        if (day <= days)
          line.push_back(textPiece(std::string(kCellWidth, ' ')));
        continue;
      }
      const int number = first + day - 1;
      const bool occasion =
          !board.calendar->occasionsOn(calendarDateOf(number)).empty();
      const bool today = number == board.today;
      // An occasion's colour wins over today's; today can still be told by its brackets.
      int colour =
          occasion ? kOccasionColour : (today ? kTodayColour : kDayColour);
      // The choice overrides both colours but keeps red for an occasion, so the caller sees that
      // the chosen day has one.
      if (number == selected) {
        colour = occasion ? kChosenOccasionColour : kChosenColour;
      }
      line.push_back(colourPiece(kDayColour));
      line.push_back(textPiece(" "));
      line.push_back(colourPiece(colour));
      line.push_back(textPiece(std::string(today ? "[" : " ") + twoDigits(day) +
                               (today ? "]" : " ")));
      // Going back to the day colour before the padding keeps the grey background of a chosen day
      // to its four marked columns.
      line.push_back(colourPiece(kDayColour));
      line.push_back(textPiece(std::string(kCellWidth - 5, ' ')));
    }
    screen.lines.push_back(line);
  }
  screen.lines.push_back({});
  screen.lines.push_back({colourPiece(kDetailColour),
                          textPiece(padded(" " + isoDate(chosen) + "  " +
                                               occasionNames(board, selected),
                                           kLineWidth))});
  // A row with no text that ends the detail colour, so that it does not run on into the countdown
  // rows.
  screen.lines.push_back({colourPiece(kNormalColour)});
  const std::optional<std::vector<ScreenLine>> box =
      countdownRows(board, selected, error);
  if (!box) return false;
  // Twelve rows stand above, so a ten-row box reaches row 22. Without a box the loop below adds
  // ten empty rows instead, and the keys land on row 23 either way.
  for (const ScreenLine& row : *box) screen.lines.push_back(row);
  while (screen.lines.size() < 22) screen.lines.push_back({});
  screen.lines.push_back(
      {colourPiece(kKeysColour),
       textPiece(inCodePage(*board.settings, doorWords(*board.settings).keys)),
       colourPiece(kNormalColour)});
  return writeScreen(screen, dialectOf(board.output), bytes, error, {},
                     board.settings->codePage);
}

// For a caller without ANSI: the month's occasions, the chosen day and its
// countdown, one a line, nothing that moves the cursor.
bool listView(const DoorBoard& board, int selected, bool greet,
              std::string* bytes, std::string* error) {
  const CivilDate chosen = civilDate(selected);
  const int first = dayNumber(chosen.year, chosen.month, 1);
  const std::vector<std::string> names = weekdayNames(board);
  const DoorWordsRow& words = doorWords(*board.settings);
  std::string text = "\r\n";
  if (const std::string hello = greet ? greeting(board) : ""; !hello.empty()) {
    text += hello + "\r\n";
  }
  text += monthTitle(board, chosen.year, chosen.month) + "\r\n";
  for (int day = 1; day <= daysInMonth(chosen.year, chosen.month); ++day) {
    const int number = first + day - 1;
    const std::string occasions = occasionNames(board, number);
    // Lists the days with occasions, and today even without one. A chosen day that is neither gets
    // no row here but still has its own line below the list.
    if (occasions.empty() && number != board.today) continue;
    text += (number == selected ? "> " : "  ") + twoDigits(day) + " " +
            padded(names[columnOf(board, number)], 5) + occasions +
            (number == board.today ? " *" : "") + "\r\n";
  }
  text += inCodePage(*board.settings, words.day) + " " + isoDate(chosen) +
          "  " + occasionNames(board, selected) + "\r\n";
  const std::optional<Countdown> countdown =
      board.calendar->countdownWithoutOccasion(calendarDateOf(selected));
  if (countdown) {
    std::string title;
    // Unlike the texts put through inCodePage, a title that cannot be converted fails the whole
    // view, with the reason in `error`.
    if (!titleInCodePage(countdown->title, board.settings->codePage, &title,
                         error)) {
      return false;
    }
    const std::array<std::string, 10> panel =
        countdownPanel({countdown->days, title}, board.settings->words);
    // The banner, the contact, the count and the title, without the box.
    for (int row : {1, 2, 5, 7}) {
      const std::string& line = panel[row];
      // Takes off the box's border, one byte at each end, and then the blanks that centre the text
      // within it.
      const std::string_view inside =
          trim(std::string_view(line).substr(1, line.size() - 2));
      if (!inside.empty()) text += std::string(inside) + "\r\n";
    }
  }
  // The keys text must not be empty: substr(1) throws std::out_of_range on an empty one.
  text += inCodePage(*board.settings, words.keys.substr(1)) + "\r\n";
  *bytes = std::move(text);
  // `bytes` is set only after the last step that can fail, so a false return leaves it as it was.
  return true;
}

// The occasions of a date, in the code page: each code's name, or the code
// for one without.
std::vector<std::string> occasionsOf(const DoorBoard& board, int dayNumber) {
  // Keeps the names apart, where occasionNames joins them, because upcomingView gives each a row
  // with its own date.
  const CalendarDate date = calendarDateOf(dayNumber);
  std::vector<std::string> names;
  for (ScreenCode code : board.calendar->occasionsOn(date)) {
    const std::string_view name =
        board.calendar->occasionName(code, date.fullYear);
    names.push_back(inCodePage(*board.settings, name.empty() ? code : name));
  }
  return names;
}

// The days U looks ahead, and the rows of its screen that list them.
constexpr int kUpcomingDays = 60;
// With the title, a blank, the heading, a blank and the closing line, 18 rows make a screen of 23.
constexpr std::size_t kUpcomingRows = 18;

}  // namespace

Dialect dialectOf(DoorOutput output) {
  switch (output) {
    case DoorOutput::kAnsi:
      return Dialect::kAnsi;
    case DoorOutput::kAnsiUtf8:
      return Dialect::kAnsiUtf8;
    case DoorOutput::kPlain:
      break;
  }
  return Dialect::kPlain;
}

bool upcomingView(const DoorBoard& board, int selected, std::string* bytes,
                  std::string* error) {
  const DoorWordsRow& words = doorWords(*board.settings);
  const std::vector<std::string> weekdays = weekdayNames(board);
  const std::string daysHead = inCodePage(*board.settings, words.daysToGo);
  // At least 2 wide, since the days to go reach 60; the subtraction that aligns them below can
  // then not wrap around.
  const std::size_t width = std::max<std::size_t>(daysHead.size(), 2);
  std::vector<std::string> rows;
  // Near the end of the calendar the span is shortened. On the last day itself the loop does not
  // run, and the screen says that nothing is coming.
  const int last = std::min(selected + kUpcomingDays, lastDoorDay());
  for (int day = selected + 1; day <= last; ++day) {
    for (const std::string& name : occasionsOf(board, day)) {
      const std::string days = std::to_string(day - selected);
      rows.push_back(cut(" " + std::string(width - days.size(), ' ') + days +
                         "  " + isoDate(civilDate(day)) + " " +
                         padded(weekdays[columnOf(board, day)], 5) + " " +
                         name));
    }
  }
  if (rows.size() > kUpcomingRows) {
    // Exactly 18 rows all stay. With 19 or more, 17 are kept and the dots take the 18th, so the
    // screen does not grow.
    rows.resize(kUpcomingRows - 1);
    rows.push_back(" ...");
  }
  Screen screen;
  screen.lines.push_back(
      {clearPiece(), colourPiece(kTitleColour),
       textPiece(cut(" " + fillIn(inCodePage(*board.settings, words.upcoming),
                                  "date", isoDate(civilDate(selected)))))});
  screen.lines.push_back({});
  if (rows.empty()) {
    screen.lines.push_back(
        {colourPiece(kDayColour),
         textPiece(" " + inCodePage(*board.settings, words.noUpcoming))});
  } else {
    screen.lines.push_back(
        {colourPiece(kHeaderColour),
         textPiece(" " + std::string(width - daysHead.size(), ' ') +
                   daysHead)});
    for (const std::string& row : rows) {
      screen.lines.push_back({colourPiece(kOccasionColour), textPiece(row)});
    }
  }
  screen.lines.push_back({});
  screen.lines.push_back(
      {colourPiece(kKeysColour),
       textPiece(" " + inCodePage(*board.settings, words.help.back())),
       colourPiece(kNormalColour)});
  if (!writeScreen(screen, dialectOf(board.output), bytes, error, {},
                   board.settings->codePage)) {
    return false;
  }
  // Starts the plain view on a fresh line, as listView does for the month.
  if (board.output == DoorOutput::kPlain) bytes->insert(0, "\r\n");
  return true;
}

int firstDoorDay() { return dayNumber(kFirstCalendarYear, 1, 1); }
int lastDoorDay() { return dayNumber(kLastCalendarYear, 12, 31); }

bool monthView(const DoorBoard& board, int selected, std::string* bytes,
               std::string* error, bool greet) {
  if (board.output == DoorOutput::kPlain) {
    return listView(board, selected, greet, bytes, error);
  }
  return gridView(board, selected, greet, bytes, error);
}

std::string helpView(const DoorBoard& board) {
  std::string text =
      board.output == DoorOutput::kPlain ? "\r\n" : "\x1b[2J\x1b[H";
  // These lines do not pass through writeScreen, so callerText has to put them in the terminal's
  // own encoding.
  for (std::string_view line : doorWords(*board.settings).help) {
    text += callerText(board, line) + "\r\n";
  }
  return text;
}

// Meant for bytes that go straight to the terminal. Pieces handed to writeScreen use inCodePage
// instead, even for a UTF-8 caller, as writeScreen is given the board's code page.
std::string callerText(const DoorBoard& board, std::string_view text) {
  if (board.output == DoorOutput::kAnsiUtf8) return std::string(text);
  return inCodePage(*board.settings, text);
}

}  // namespace kalendo

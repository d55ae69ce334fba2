// What the door shows the caller: a month of the board's calendar as a
// grid (or, for a caller without ANSI, as a list), the chosen day's
// occasions and the countdown from it, in the bytes of the caller's terminal.
#ifndef KALENDO_DOOR_MONTH_VIEW_H_
#define KALENDO_DOOR_MONTH_VIEW_H_

#include <optional>
#include <string>
#include <string_view>

#include "display/dialect.h"

namespace kalendo {

class OccasionCalendar;
struct Settings;

// How the caller's terminal is written to: ANSI in the board's code page,
// ANSI in UTF-8, or plain lines of the code page with no escape codes.
enum class DoorOutput { kAnsi, kAnsiUtf8, kPlain };

// The dialect that writes for the caller's terminal.
Dialect dialectOf(DoorOutput output);

// The board as the door shows it. Both pointers are the caller's and must
// outlive the view.
struct DoorBoard {
  const Settings* settings = nullptr;
  const OccasionCalendar* calendar = nullptr;
  int today = 0;  // a day number (calendar/day_count.h)
  DoorOutput output = DoorOutput::kAnsi;
  // The caller's name as the drop file gave it, for the greeting.
  std::string callerName;
  // The screen folder of KALENDO.CFG, where Enter finds an occasion's
  // screen; none without a KALENDO.CFG that can be read.
  std::optional<std::string> screenDirectory;
};

// The first and last day numbers the door moves between: 1 January of year
// 1 and 31 December 9999.
int firstDoorDay();
int lastDoorDay();

// The bytes that show the month of day `selected` with that day chosen: in
// ANSI a cleared screen of 23 lines, each at most 79 columns, so that it
// fits 80x24 and 80x25 terminals; in plain text the month's occasions one a
// line. False, with the reason in `error`, when a text cannot be written in
// the caller's terminal. With `greet`, the door's first screen, the caller
// is greeted by name under the month's title (in plain text, above it).
bool monthView(const DoorBoard& board, int selected, std::string* bytes,
               std::string* error, bool greet = false);

// The occasions of the 60 days after day `selected` (days 1 to 60 from it,
// none past 31 December 9999), each with the days to go from `selected`,
// its date and name, every occasion of a date on a line of its own, under
// a heading: one screen of 23 lines in ANSI, lines in plain text; the last
// line leads back to the calendar. Where more occasions fall than the
// screen holds, the last of its rows is "...". False, with the reason in
// `error`, when a text cannot be written in the caller's terminal.
bool upcomingView(const DoorBoard& board, int selected, std::string* bytes,
                  std::string* error);

// The keys, for '?': a cleared screen in ANSI, lines in plain text.
std::string helpView(const DoorBoard& board);

// `text`, UTF-8, as the caller's terminal takes it: UTF-8 for kAnsiUtf8,
// else in the board's code page, each character it lacks as \xNN.
std::string callerText(const DoorBoard& board, std::string_view text);

}  // namespace kalendo

#endif  // KALENDO_DOOR_MONTH_VIEW_H_

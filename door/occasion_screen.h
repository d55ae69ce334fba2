// What Enter shows on an occasion's day: the occasion's screen from the
// board's screen folder, the one the daily run would copy over the display
// file that day, in the caller's terminal and in pages that fit it.
#ifndef KALENDO_DOOR_OCCASION_SCREEN_H_
#define KALENDO_DOOR_OCCASION_SCREEN_H_

#include <optional>
#include <string>
#include <vector>

#include "display/screen.h"
#include "door/month_view.h"

namespace kalendo {

// The rows of a page: a screen's lines are shown 23 rows at a time, the
// 24th left for the prompt, so that nothing scrolls on an 80x24 or an 80x25
// terminal.
inline constexpr int kPageRows = 23;

// `screen`, read from a display file, as the bytes the caller's terminal
// takes, one string a page: the first clears the terminal; each after the
// first is shown when the caller has pressed a key at the end of the one
// before. A page ends where the screen pauses, or where its next line would
// not fit in kPageRows rows counted from the page's start or the screen's
// last clear (a line of more than 80 columns taking the rows it wraps
// over); there `prompt` (the host's pause prompt, UTF-8) is shown at the
// cursor, in the colours in force at a pause and in the normal colours at a
// page's end, and blanked at the next page's start. The last page ends with
// `backLine` (UTF-8) at the start of the row after the screen. False, with
// the reason in `error`, when the caller's terminal cannot show a text.
bool screenPages(const DoorBoard& board, const Screen& screen,
                 const std::string& prompt, const std::string& backLine,
                 std::vector<std::string>* pages, std::string* error);

// The screen folder of the board's KALENDO.CFG, in the current folder;
// none when it cannot be read: the door then shows no occasion's screen.
std::optional<std::string> boardScreenDirectory();

// The pages that Enter shows on day `selected`: with an occasion, the
// screen the daily run would copy that day (chooseOccasionScreen,
// daily/holiday_outcome.h, one of its numbered screens at random), read in
// the board's screen dialect; without a screen, or with one that cannot be
// read, the countdown the daily run would write instead; without that
// either, a line that says there is no screen. None for a day without an
// occasion. False, with the reason in `error`, when a screen cannot be
// made.
bool occasionPages(const DoorBoard& board, int selected,
                   std::vector<std::string>* pages, std::string* error);

}  // namespace kalendo

#endif  // KALENDO_DOOR_OCCASION_SCREEN_H_

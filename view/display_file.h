// Shows a display file as the board shows it to a caller: the @-codes that
// the countdown screen and the starter screens use are interpreted.
#ifndef KALENDO_VIEW_DISPLAY_FILE_H_
#define KALENDO_VIEW_DISPLAY_FILE_H_

#include <string_view>

#include "display/screen.h"

namespace kalendo {

class Console;

// Draws `file` (code page 437, CR LF or LF line ends) on `console`:
// "@CLS@" clears the screen, "@XY@" with two hexadecimal digits sets
// background X and foreground Y, "@PAUSE@" waits for a key, and any other
// text, other @-tokens included, is shown as it stands.
void showDisplayFile(std::string_view file, Console& console);

// Draws `screen`, a display file of any dialect as read by readScreen
// (display/dialect_reader.h), on `console` in the same way.
void showScreen(const Screen& screen, Console& console);

}  // namespace kalendo

#endif  // KALENDO_VIEW_DISPLAY_FILE_H_

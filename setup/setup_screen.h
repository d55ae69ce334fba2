// The setup screen of kalsetup: a box with two entry fields that asks for the
// folder of occasion screens and the display file, and writes both to the
// configuration file.
#ifndef KALENDO_SETUP_SETUP_SCREEN_H_
#define KALENDO_SETUP_SETUP_SCREEN_H_

#include <string>
#include <vector>

#include "daily/configuration.h"

namespace kalendo {

class Console;

// Clears `console`, draws the setup box, reads the screen directory at row 8
// and the display file at row 14 (both at column 27), writes them exactly as
// read to the configuration file at `configurationPath` and shows "KALENDO.CFG
// file completed." at row 18, column 30, and from row 19 on any
// setupWarnings, each at column 1. False, with a one-line reason in
// `error`, when input ends before both fields are answered (the file is then
// not touched and the cursor is left at row 18, column 1) or when the file
// cannot be written (it is then as it was and no message is shown).
bool runSetup(Console& console, const std::string& configurationPath,
              std::string* error);

// What is likely wrong with the answers on this system, one line each, none
// when nothing is: an answer is empty (the screens then are looked for in
// the current folder; no display file), the screen folder does not exist or
// does not end with a separator this system takes, the display file's folder
// does not exist, or the display file's name holds DOS separators that this
// system does not take for folders. runSetup shows them under the box after
// both answers; the configuration is written as typed all the same.
std::vector<std::string> setupWarnings(const Configuration& configuration);

}  // namespace kalendo

#endif  // KALENDO_SETUP_SETUP_SCREEN_H_

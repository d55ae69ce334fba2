// The setup screen of kalsetup: a box with two entry fields that asks for the
// folder of occasion screens and the display file, and writes both to the
// configuration file.
#ifndef KALENDO_SETUP_SETUP_SCREEN_H_
#define KALENDO_SETUP_SETUP_SCREEN_H_

#include <string>

namespace kalendo {

class Console;

// Clears `console`, draws the setup box, reads the screen directory at row 8
// and the display file at row 14 (both at column 27), writes them exactly as
// read to the configuration file at `configurationPath` and shows "KALENDO.CFG
// file completed." at row 18, column 30. False, with a one-line reason in
// `error`, when input ends before both fields are answered (the file is then
// not touched and the cursor is left at row 18, column 1) or when the file
// cannot be written (it is then as it was and no message is shown).
bool runSetup(Console& console, const std::string& configurationPath,
              std::string* error);

}  // namespace kalendo

#endif  // KALENDO_SETUP_SETUP_SCREEN_H_

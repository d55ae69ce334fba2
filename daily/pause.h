// What the console shows while the display file is written: the short
// cosmetic pause after "Writing Output File", then how the write went.
#ifndef KALENDO_DAILY_PAUSE_H_
#define KALENDO_DAILY_PAUSE_H_

#include "daily/board_words.h"

namespace kalendo {

class Console;

// Counts from 1 to 10000 and does nothing else; how long that takes depends
// on the machine.
void cosmeticPause();

// Under "Writing Output File" at `row`: "Done!" once the display file is in
// place, or "Failed!" when it could not be written (the run's one-line
// reason follows it on standard error); each centred, in the words'
// language.
void showWriteResult(Console& console, int row, bool written,
                     const BoardWords& words = classicWords());

}  // namespace kalendo

#endif  // KALENDO_DAILY_PAUSE_H_

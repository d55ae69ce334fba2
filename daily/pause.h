// The short cosmetic pause between "Writing Output File" and "Done!".
#ifndef KALENDO_DAILY_PAUSE_H_
#define KALENDO_DAILY_PAUSE_H_

namespace kalendo {

// Counts from 1 to 10000 and does nothing else; how long that takes depends
// on the machine.
void cosmeticPause();

}  // namespace kalendo

#endif  // KALENDO_DAILY_PAUSE_H_

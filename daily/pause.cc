#include "daily/pause.h"

#include "console/console.h"

namespace kalendo {

void cosmeticPause() {
  // volatile keeps the optimiser from removing a loop that has no effect.
  volatile int count = 1;
  while (count <= 10000) count = count + 1;
}

void showWriteResult(Console& console, int row, bool written) {
  // Both centred under "Writing Output File" (columns 30 to 48).
  if (written) {
    console.moveTo(row, 37);
    console.writeLine("Done!");
  } else {
    console.moveTo(row, 36);
    console.writeLine("Failed!");
  }
}

}  // namespace kalendo

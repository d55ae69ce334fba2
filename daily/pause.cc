#include "daily/pause.h"

#include "console/console.h"

namespace kalendo {

void cosmeticPause() {
  // volatile keeps the optimiser from removing a loop that has no effect.
  volatile int count = 1;
  while (count <= 10000) count = count + 1;
}

void showWriteResult(Console& console, int row, bool written,
                     const BoardWords& words) {
  // Both centred under "Writing Output File" (columns 30 to 48): "Done!"
  // at 37, "Failed!" at 36.
  const std::string& text = written ? words.done : words.failed;
  console.moveTo(row, centredColumn(text));
  console.writeLine(text);
}

}  // namespace kalendo

#include "daily/pause.h"

namespace kalendo {

void cosmeticPause() {
  // volatile keeps the optimiser from removing a loop that has no effect.
  volatile int count = 1;
  while (count <= 10000) count = count + 1;
}

}  // namespace kalendo

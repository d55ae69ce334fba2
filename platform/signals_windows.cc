#include "platform/signals.h"

namespace kalendo {

// Windows has no file-size limit signal: a write beyond what the disk takes
// fails with an error code, which the file layer reports.
void ignoreFileSizeLimitSignal() {}

}  // namespace kalendo

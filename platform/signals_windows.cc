#include "platform/signals.h"

namespace kalendo {

// Windows has no file-size limit signal: a write beyond what the disk takes
// fails with an error code, which the file layer reports.
void ignoreFileSizeLimitSignal() {}

// Nor a broken-pipe signal: a write to a pipe whose reader has gone fails
// with an error, which the final check of standard output reports.
void ignoreBrokenPipeSignal() {}

}  // namespace kalendo

#include <signal.h>

#include "platform/signals.h"

namespace kalendo {

void ignoreFileSizeLimitSignal() {
  // Ignored, SIGXFSZ no longer kills the process: the write that crosses the
  // limit fails with EFBIG, and the temporary file is cleaned up as after any
  // other failed write.
  signal(SIGXFSZ, SIG_IGN);
}

void ignoreBrokenPipeSignal() {
  // The write then fails with EPIPE, and the final check of standard output
  // reports it: a run whose output went nowhere does not pass for a success.
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace kalendo

// Linked into a test-only build of kalendo: the process is killed at the
// worst moment for the display file, after the temporary file has been
// written, flushed and closed and just before it would be renamed into place.
#include <signal.h>

#include "platform/file_calls.h"

namespace kalendo {
namespace {

class KillBeforeRename final : public FileCalls {
 public:
  int rename(const char*, const char*) override {
    raise(SIGKILL);
    return -1;  // not reached
  }
};

KillBeforeRename gKillBeforeRename;

// Installed before main runs, so the program itself stays as shipped.
const bool gInstalled = [] {
  setFileCalls(&gKillBeforeRename);
  return true;
}();

}  // namespace
}  // namespace kalendo

// Linked into a test-only build of kalendo: the process is killed at the
// worst moment for the display file, after the temporary file has been
// written, flushed and closed and just before it would be renamed into place.
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

#include "platform/file_calls.h"
#include "testing/kill_before_rename.h"

namespace kalendo {
namespace {

class KillBeforeRename final : public FileCalls {
 public:
  int rename(const char*, const char*) override {
#ifdef _WIN32
    // Ends the process at once, as SIGKILL does: no handler, no clean-up.
    TerminateProcess(GetCurrentProcess(), testing::kKilledExitCode);
#else
    raise(SIGKILL);
#endif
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

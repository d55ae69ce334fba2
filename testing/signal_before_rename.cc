// Linked into a test-only build of kalendo: just before the finished
// temporary file is renamed into place, the process sends itself the signal
// whose number KALENDO_TEST_SIGNAL holds, as a Ctrl-C or a shutdown would
// at that moment.
#include <signal.h>

#include <cstdlib>

#include "platform/file_calls.h"

namespace kalendo {
namespace {

class SignalBeforeRename final : public FileCalls {
 public:
  int rename(const char* from, const char* to) override {
    if (const char* number = std::getenv("KALENDO_TEST_SIGNAL")) {
      raise(std::atoi(number));
    }
    return FileCalls::rename(from, to);
  }
};

SignalBeforeRename gSignalBeforeRename;

// Installed before main runs, so the program itself stays as shipped.
const bool gInstalled = [] {
  setFileCalls(&gSignalBeforeRename);
  return true;
}();

}  // namespace
}  // namespace kalendo

#include <unistd.h>

#include <cerrno>

#include "testing/system.h"

namespace kalendo::testing {

// The errno values of the shared failures are written as numbers in the
// header, which includes no system header; they are Linux's.
static_assert(ENOENT == 2 && ENOTDIR == 20 && EINVAL == 22);

std::string SystemFailure::text() const { return posixText; }

bool permissionBitsBindUs() { return geteuid() != 0; }

bool openWasRefusedBySharing() { return false; }

unsigned textCodePage() { return 0; }

unsigned ansiCodePage() { return 0; }

unsigned long thisProcessId() { return static_cast<unsigned long>(getpid()); }

void setSystemFailure(const SystemFailure& failure) {
  errno = failure.posixError;
}

}  // namespace kalendo::testing

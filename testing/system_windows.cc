#include <windows.h>

#include "platform/utf16_windows.h"
#include "testing/system.h"

namespace kalendo::testing {

static_assert(ERROR_FILE_NOT_FOUND == 2 && ERROR_PATH_NOT_FOUND == 3 &&
              ERROR_INVALID_NAME == 123);

std::string SystemFailure::text() const {
  return windowsErrorText(windowsError);
}

bool permissionBitsBindUs() { return false; }

unsigned long thisProcessId() { return GetCurrentProcessId(); }

unsigned textCodePage() { return GetOEMCP(); }

unsigned ansiCodePage() { return GetACP(); }

bool openWasRefusedBySharing() {
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

void setSystemFailure(const SystemFailure& failure) {
  SetLastError(static_cast<DWORD>(failure.windowsError));
}

}  // namespace kalendo::testing

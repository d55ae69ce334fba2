#include <windows.h>

#include "testing/system.h"

namespace kalendo::testing {

void setSystemFailure(const SystemFailure& failure) {
  SetLastError(static_cast<DWORD>(failure.windowsError));
}

}  // namespace kalendo::testing

// The scratch directory's creation on Windows.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/utf16_windows.h"
#include "testing/temporary_directory.h"

namespace kalendo::testing {

TemporaryDirectory::TemporaryDirectory() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) {
    throw std::runtime_error("no temporary directory");
  }
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = toUtf8(base) + "kalendo-test-" +
                                  std::to_string(GetCurrentProcessId()) + "-" +
                                  std::to_string(GetTickCount() % 100000) +
                                  "-" + std::to_string(++counter);
    if (CreateDirectoryW(toUtf16(candidate).c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot create a temporary directory");
}

}  // namespace kalendo::testing

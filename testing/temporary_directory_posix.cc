// The scratch directory's creation on POSIX systems.
#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>

#include "testing/temporary_directory.h"

namespace kalendo::testing {

TemporaryDirectory::TemporaryDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/kalendo-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory");
  }
  path_ = pattern;
}

}  // namespace kalendo::testing

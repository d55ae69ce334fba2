#include <cerrno>

#include "testing/system.h"

namespace kalendo::testing {

void setSystemFailure(const SystemFailure& failure) {
  errno = failure.posixError;
}

}  // namespace kalendo::testing

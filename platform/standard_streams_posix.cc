#include "platform/standard_streams.h"

namespace kalendo {

std::string textForStandardStream(std::string_view utf8, int) {
  return std::string(utf8);
}

void useBinaryStandardOutput() {}

}  // namespace kalendo

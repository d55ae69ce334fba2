#include "platform/quoting.h"

#include <cstdio>

namespace kalendo {

std::string quoteForMessage(std::string_view text) {
  constexpr std::size_t kShown = 160;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += text[i];
    }
  }
  out += text.size() > kShown
             ? "...\" (" + std::to_string(text.size()) + " bytes)"
             : std::string("\"");
  return out;
}

}  // namespace kalendo

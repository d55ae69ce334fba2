#include "platform/quoting.h"

#include "text/utf8.h"

namespace kalendo {

std::string quoteForMessage(std::string_view text) {
  constexpr std::size_t kShown = 160;
  std::string out = "\"" + visibleText(cutAtCharacter(text, kShown));
  out += text.size() > kShown
             ? "...\" (" + std::to_string(text.size()) + " bytes)"
             : std::string("\"");
  return out;
}

}  // namespace kalendo

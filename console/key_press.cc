#include "console/key_press.h"

namespace kalendo {
namespace {

constexpr unsigned char kEscape = 0x1B;

// The bytes of the UTF-8 character that `lead` starts; 1 for ASCII and for
// a byte that starts no character.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// `wanted` bytes, or 0 while fewer have come.
std::size_t whole(std::string_view bytes, std::size_t wanted) {
  return bytes.size() >= wanted ? wanted : 0;
}

}  // namespace

std::size_t keyPressLength(std::string_view bytes) {
  const auto at = [&](std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
  };
  if (at(0) != kEscape) return whole(bytes, utf8Length(at(0)));
  if (bytes.size() < 2) return 0;
  if (at(1) == 'O') return whole(bytes, 3);  // SS3: F1-F4, keypad arrows
  if (at(1) != '[') {
    // Alt with a key: ESC and the key's own bytes.
    return whole(bytes, 1 + utf8Length(at(1)));
  }
  // CSI: parameter and intermediate bytes (0x20-0x3F) up to a final byte
  // (0x40-0x7E). The Linux console's F1-F5 send ESC [ [ and a letter.
  std::size_t i = 2;
  if (bytes.size() > 2 && at(2) == '[') return whole(bytes, 4);
  while (i < bytes.size() && at(i) >= 0x20 && at(i) <= 0x3F) ++i;
  if (i == bytes.size()) return 0;
  return i + 1;
}

}  // namespace kalendo

#include "text/utf8.h"

namespace kalendo {

bool takeUtf8(std::string_view* rest, char32_t* character) {
  if (rest->empty()) return false;
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>((*rest)[i]);
  };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    *character = lead;
    rest->remove_prefix(1);
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return false;
  }
  if (rest->size() < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
    value = value << 6 | (byte(i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  *character = value;
  rest->remove_prefix(length);
  return true;
}

std::optional<std::size_t> utf8Length(std::string_view text) {
  std::size_t length = 0;
  char32_t character;
  while (takeUtf8(&text, &character)) ++length;
  if (!text.empty()) return std::nullopt;
  return length;
}

}  // namespace kalendo

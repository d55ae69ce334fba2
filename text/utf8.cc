#include "text/utf8.h"

#include <cstdio>

namespace kalendo {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// The characters that show no glyph of their own or pass for a plain space,
// from the Unicode 14 character database: the C1 controls (Cc), the space
// separators (Zs) but U+0020, the line and paragraph separators (Zl, Zp),
// and the format characters (Cf) and default-ignorable code points that
// show nothing (the Arabic and Kaithi number signs, which show a glyph, are
// not among them).
constexpr CodePointRange kInvisibleCharacters[] = {
    {0x0080, 0x00A0},    // C1 controls, no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul choseong and jungseong fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors, vowel separator
    {0x2000, 0x200F},    // en quad to right-to-left mark
    {0x2028, 0x202F},    // line separator to narrow no-break space
    {0x205F, 0x2064},    // medium mathematical space to invisible plus
    {0x2066, 0x206F},    // direction isolates to nominal digit shapes
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // byte-order mark (zero-width no-break space)
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x13430, 0x13438},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tags
    {0xE0100, 0xE01EF},  // variation selectors supplement
};

bool isInvisible(char32_t codePoint) {
  for (const CodePointRange& range : kInvisibleCharacters) {
    if (codePoint >= range.first && codePoint <= range.last) return true;
  }
  return false;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void appendEscapes(std::string_view bytes, std::string* out) {
  for (const char c : bytes) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X",
                  static_cast<unsigned char>(c));
    *out += escape;
  }
}

}  // namespace

std::size_t decodeUtf8(std::string_view text, char32_t* codePoint) {
  if (text.empty()) return 0;
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;  // the smallest code point of this length
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    return 0;  // a continuation byte, or 0xF8 to 0xFF
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return 0;
    value = value << 6 | (byte & 0x3F);
  }
  if (value < least || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *codePoint = value;
  return length;
}

bool isUtf8(std::string_view text) {
  char32_t codePoint;
  while (!text.empty()) {
    const std::size_t length = decodeUtf8(text, &codePoint);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::optional<std::size_t> utf8Characters(std::string_view text) {
  std::size_t characters = 0;
  char32_t codePoint;
  while (!text.empty()) {
    const std::size_t length = decodeUtf8(text, &codePoint);
    if (length == 0) return std::nullopt;
    text.remove_prefix(length);
    ++characters;
  }
  return characters;
}

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t codePoint = 0;
    std::size_t length = decodeUtf8(text, &codePoint);
    const bool shown = length != 0 && codePoint >= 0x20 && codePoint != 0x7F &&
                       !isInvisible(codePoint);
    if (length == 0) length = 1;  // one byte that starts no character
    if (shown) {
      out += text.substr(0, length);
    } else {
      appendEscapes(text.substr(0, length), &out);
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace kalendo

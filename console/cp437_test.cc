#include "console/cp437.h"

#include <gtest/gtest.h>

namespace kalendo {
namespace {

TEST(Cp437Test, ShowsBoxDrawingAndPcGlyphsAsUnicode) {
  struct Case {
    unsigned char byte;
    char32_t expected;
  } kCases[] = {
      {'A', U'A'},       {0x00, U' '},      {0x01, U'\u263A'},
      {0x1F, U'\u25BC'}, {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
      {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xC4, U'\u2500'},
      {0xCD, U'\u2550'}, {0xD5, U'\u2552'}, {0xD6, U'\u2553'},
      {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.expected) << int(c.byte);
  }
}

TEST(Cp437Test, EveryByteHasItsOwnCharacter) {
  // Two bytes showing the same glyph would hide a typo in the table. Only
  // 0x00 and the space both show as a blank.
  for (int a = 1; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      ASSERT_NE(cp437ToUnicode(static_cast<unsigned char>(a)),
                cp437ToUnicode(static_cast<unsigned char>(b)))
          << a << " " << b;
    }
  }
}

TEST(Cp437Test, EncodesUtf8) {
  EXPECT_EQ(cp437ToUtf8("Hi \xC9\xCD\xBB \x82"),
            "Hi \u2554\u2550\u2557 \u00E9");
  EXPECT_EQ(cp437ToUtf8(std::string("\0", 1)), " ");
  std::string four;
  appendUtf8(U'\U0001F600', &four);
  EXPECT_EQ(four, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace kalendo

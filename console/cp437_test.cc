#include "console/cp437.h"

#include <gtest/gtest.h>
#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

#include <cstring>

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

// The C library's own IBM437 table (glibc's gconv module) for the 223 bytes
// that are characters there; the 33 that it keeps as control codes (0x00 to
// 0x1F, 0x7F) show the PC's glyphs, as the published code page 437 table
// gives them.
TEST(Cp437Test, AllBytesAgreeWithIndependentTables) {
  constexpr char32_t kPcGlyphs[32] = {
      0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
#if !__has_include(<iconv.h>)
  (void)kPcGlyphs;
  GTEST_SKIP() << "the C library has no iconv to compare against";
#else
  const iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "the C library has no IBM437 converter";
  }
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    char32_t expected;
    if (value < 0x20) {
      expected = kPcGlyphs[value];
    } else if (value == 0x7F) {
      expected = 0x2302;  // the house
    } else {
      char in = static_cast<char>(byte);
      unsigned char out[4] = {};
      char* inPointer = &in;
      char* outPointer = reinterpret_cast<char*>(out);
      std::size_t inLeft = 1, outLeft = sizeof out;
      ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft),
                static_cast<std::size_t>(-1))
          << value;
      ASSERT_EQ(outLeft, 0u) << value;
      expected = out[0] | (out[1] << 8) | (out[2] << 16) |
                 (static_cast<char32_t>(out[3]) << 24);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(cp437ToUnicode(byte)),
              static_cast<std::uint32_t>(expected))
        << "byte 0x" << std::hex << value;
  }
  iconv_close(converter);
#endif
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

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kalendo {
namespace {

using namespace std::literals;

// Well-formed and malformed sequences as RFC 3629 defines them (its
// section 3 table and the overlong, surrogate and out-of-range forms that
// section 10 warns of).
TEST(Utf8Test, DecodesWellFormedCharactersOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t length;  // 0: not a well-formed character
    char32_t codePoint;
  } kCases[] = {
      {"ASCII", "A", 1, 0x41},
      {"NUL", "\0"s, 1, 0},
      {"two bytes, the first", "\xC2\x80", 2, 0x80},
      {"e acute, then more", "\xC3\xA9t", 2, 0xE9},
      {"two bytes, the last", "\xDF\xBF", 2, 0x7FF},
      {"three bytes, the first", "\xE0\xA0\x80", 3, 0x800},
      {"byte-order mark", "\xEF\xBB\xBF", 3, 0xFEFF},
      {"just below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
      {"just above the surrogates", "\xEE\x80\x80", 3, 0xE000},
      {"four bytes, the first", "\xF0\x90\x80\x80", 4, 0x10000},
      {"the last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"empty", "", 0, 0},
      {"stray continuation byte", "\x80", 0, 0},
      {"Latin-1 e acute alone", "\xE9t", 0, 0},
      {"cut off after its lead", "\xC3", 0, 0},
      {"cut off in three", "\xE2\x82", 0, 0},
      {"lead then ASCII", "\xE2(\xA1", 0, 0},
      {"overlong slash in two", "\xC0\xAF", 0, 0},
      {"overlong NUL in two", "\xC0\x80", 0, 0},
      {"overlong in three", "\xE0\x80\xAF", 0, 0},
      {"overlong in four", "\xF0\x80\x80\xAF", 0, 0},
      {"a surrogate", "\xED\xA0\x80", 0, 0},
      {"the last surrogate", "\xED\xBF\xBF", 0, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, 0},
      {"FE", "\xFE", 0, 0},
      {"FF", "\xFF", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char32_t codePoint = 0x12345;
    std::string reason;
    EXPECT_EQ(decodeUtf8(c.text, &codePoint, &reason), c.length);
    EXPECT_EQ(reason.empty(), c.length != 0) << reason;
    EXPECT_EQ(codePoint, c.length == 0 ? char32_t{0x12345} : c.codePoint);
    // A text that starts with no character is no UTF-8; one that is one
    // character is.
    if (!c.text.empty() && (c.length == 0 || c.length == c.text.size())) {
      EXPECT_EQ(isUtf8(c.text), c.length != 0);
    }
  }
  EXPECT_TRUE(isUtf8(""));
  EXPECT_TRUE(isUtf8("C:\\B\xC3\xBCro\\"));
  EXPECT_FALSE(isUtf8("C:\\B\xFCro\\"));
}

TEST(Utf8Test, VisibleTextEscapesWhatAMessageWouldHide) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  } kCases[] = {
      {"plain", "screens/", "screens/"},
      {"trailing space and backslashes kept", "C:\\WC30\\ ", "C:\\WC30\\ "},
      {"letters of other scripts kept",
       "B\xC3\xBCro \xE2\x82\xAC \xF0\x9F\x8E\x84",
       "B\xC3\xBCro \xE2\x82\xAC \xF0\x9F\x8E\x84"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "dialect",
       "\\xEF\\xBB\\xBF"
       "dialect"},
      {"tab, CR, LF, ESC, DEL", "a\tb\rc\nd\x1B[0m\x7F",
       "a\\x09b\\x0Dc\\x0Ad\\x1B[0m\\x7F"},
      {"NUL", "a\0b"s, "a\\x00b"},
      {"Latin-1 byte", "C:\\B\xFCro\\", "C:\\B\\xFCro\\"},
      {"cut-off sequence at the end", "ab\xE2\x82", "ab\\xE2\\x82"},
      {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"C1 control CSI",
       "\xC2\x9B"
       "2J",
       "\\xC2\\x9B"
       "2J"},
      {"no-break space", "screens\xC2\xA0/", "screens\\xC2\\xA0/"},
      {"zero-width space",
       "a\xE2\x80\x8B"
       "b",
       "a\\xE2\\x80\\x8B"
       "b"},
      {"right-to-left override",
       "\xE2\x80\xAE"
       "cba",
       "\\xE2\\x80\\xAE"
       "cba"},
      {"line separator",
       "a\xE2\x80\xA8"
       "b",
       "a\\xE2\\x80\\xA8"
       "b"},
      {"ideographic space", "\xE3\x80\x80", "\\xE3\\x80\\x80"},
      {"a tag character", "\xF3\xA0\x80\x81", "\\xF3\\xA0\\x80\\x81"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(visibleText(c.text), c.shown);
  }
}

// A character is one column whatever its length in bytes; a text that is
// not UTF-8 has no count.
TEST(Utf8Test, CountsCharacters) {
  const struct {
    std::string text;
    std::optional<std::size_t> characters;
  } kCases[] = {
      {"", 0},
      {"ASCII", 5},
      {"Noël", 4},
      {"Рождество", 9},
      {"\xF0\x9F\x98\x80", 1},       // an emoji, four bytes
      {"No\xEBl", std::nullopt},     // Latin-1
      {"ab\xE2\x82", std::nullopt},  // cut off
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8Characters(c.text), c.characters);
  }
}

TEST(Utf8Test, CutKeepsWholeCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t most;
    std::string cut;
  } kCases[] = {
      {"short enough", "abc", 3, "abc"},
      {"ASCII", "abcdef", 4, "abcd"},
      {"before a character", "ab\xC3\xA9", 2, "ab"},
      {"inside a two-byte character", "ab\xC3\xA9", 3, "ab"},
      {"after it", "ab\xC3\xA9x", 4, "ab\xC3\xA9"},
      {"inside a four-byte character", "a\xF0\x9F\x8E\x84", 4, "a"},
      {"stray continuation bytes are cut as bytes", "a\x80\x80\x80\x80\x80", 4,
       "a\x80\x80\x80"},
      {"nothing", "\xC3\xA9", 1, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cutAtCharacter(c.text, c.most), c.cut);
  }
}

}  // namespace
}  // namespace kalendo

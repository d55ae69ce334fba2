#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kalendo {
namespace {

TEST(Utf8Test, CountsCharactersAndRefusesWhatIsNotUtf8) {
  const struct {
    std::string text;
    std::optional<std::size_t> length;
  } kCases[] = {
      {"", 0},
      {"ASCII", 5},
      {"Noël", 4},
      {"Рождество", 9},
      {"\xE2\x82\xAC", 1},         // €
      {"\xF0\x9F\x98\x80", 1},     // an emoji, four bytes
      {"\xEB", std::nullopt},      // Latin-1 ë
      {"\x80", std::nullopt},      // a continuation byte alone
      {"\xC0\xAF", std::nullopt},  // an overlong '/'
      {"\xE0\x80\xAF", std::nullopt},
      {"\xED\xA0\x80", std::nullopt},      // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
      {"\xE2\x82", std::nullopt},          // cut off
      {"ab\xE2\x82"
       "c",
       std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8Length(c.text), c.length);
  }
}

TEST(Utf8Test, TakesOneCharacterAtATime) {
  std::string_view rest = "aЖ€";
  char32_t character = 0;
  ASSERT_TRUE(takeUtf8(&rest, &character));
  EXPECT_EQ(character, U'a');
  ASSERT_TRUE(takeUtf8(&rest, &character));
  EXPECT_EQ(character, U'Ж');
  ASSERT_TRUE(takeUtf8(&rest, &character));
  EXPECT_EQ(character, U'€');
  EXPECT_FALSE(takeUtf8(&rest, &character));
  rest =
      "\xFF"
      "a";
  EXPECT_FALSE(takeUtf8(&rest, &character));
  EXPECT_EQ(rest,
            "\xFF"
            "a");  // nothing taken
}

}  // namespace
}  // namespace kalendo

#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kalendo {
namespace {

using namespace std::literals;

TEST(LinesTest, SplitsAtLineFeedsAndDropsTheLineEndsOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string_view> lines;
  } kCases[] = {
      {"empty", "", {}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"bare lf", "a\nb\n", {"a", "b"}},
      {"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
      {"no final line end", "a\r\nb", {"a", "b"}},
      {"empty lines", "\r\n\n\r\n", {"", "", ""}},
      {"a lone line feed", "\n", {""}},
      {"lone cr kept", "a\rb\r\n\rc", {"a\rb", "\rc"}},
      {"only the cr before lf goes", "a\r\r\n\r\r", {"a\r", "\r"}},
      {"cut between cr and lf", "a\r\nb\r", {"a", "b"}},
      {"nul and high bytes kept", "\0x\xFF\r\n\0"s, {"\0x\xFF"sv, "\0"sv}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitLines(c.text), c.lines);
  }
}

TEST(LinesTest, TakeLineLeavesTheRestAfterTheLineEnd) {
  std::string_view rest = "one\r\ntwo\nthree";
  std::string_view line;
  ASSERT_TRUE(takeLine(&rest, &line));
  EXPECT_EQ(line, "one");
  EXPECT_EQ(rest, "two\nthree");
  ASSERT_TRUE(takeLine(&rest, &line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(takeLine(&rest, &line));
  EXPECT_EQ(line, "three");
  EXPECT_EQ(rest, "");
  line = "unchanged";
  EXPECT_FALSE(takeLine(&rest, &line));
  EXPECT_EQ(line, "unchanged");
}

TEST(LinesTest, ByteOrderMarkIsTakenAndUtf16Refused) {
  struct Case {
    const char* name;
    std::string text;
    bool taken;
    std::string_view rest;  // when taken
  } kCases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBFscreens/\r\n", true, "screens/\r\n"},
      {"only the mark", "\xEF\xBB\xBF", true, ""},
      {"only the first of two marks", "\xEF\xBB\xBF\xEF\xBB\xBF", true,
       "\xEF\xBB\xBF"},
      {"no mark", "screens/\r\n", true, "screens/\r\n"},
      {"empty", "", true, ""},
      {"a mark cut short", "\xEF\xBBx", true, "\xEF\xBBx"},
      {"NUL bytes", "a\0b\0"s, true, "a\0b\0"sv},
      {"ANSI high byte first",
       "\xFC"
       "ber/\r\n",
       true,
       "\xFC"
       "ber/\r\n"},
      {"UTF-16 little-endian mark", "\xFF\xFEs\0", false, ""},
      {"UTF-16 big-endian mark", "\xFE\xFF\0s", false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string_view text = c.text;
    std::string reason;
    EXPECT_EQ(takeByteOrderMark(&text, &reason), c.taken);
    if (c.taken) {
      EXPECT_EQ(text, c.rest);
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(reason,
                "it is saved as UTF-16 (Notepad's \"Unicode\"); save it as "
                "UTF-8 or ANSI");
    }
  }
}

}  // namespace
}  // namespace kalendo

#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace kalendo

#include "platform/quoting.h"

#include <gtest/gtest.h>

namespace kalendo {
namespace {

using namespace std::string_literals;

TEST(QuotingTest, MessagesStayOneReadableLine) {
  struct Case {
    std::string text;
    std::string expected;
  } kCases[] = {
      {"HELLO1.BBS", "\"HELLO1.BBS\""},
      {"", "\"\""},
      {"C:\\WC30\\DISP\\HELLO1.BBS", "\"C:\\WC30\\DISP\\HELLO1.BBS\""},
      {"HEL\0LO1.BBS"s, "\"HEL\\x00LO1.BBS\""},
      {"a\rb\nc\x1B[2J\x7F", "\"a\\x0Db\\x0Ac\\x1B[2J\\x7F\""},
      {"\xC3\xA9t\xE9 \"x\"", "\"\xC3\xA9t\\xE9 \"x\"\""},
      {"\xEF\xBB\xBF"
       "dialect",
       "\"\\xEF\\xBB\\xBF"
       "dialect\""},
      {"screens/ ", "\"screens/ \""},
      {std::string(160, 'a'), "\"" + std::string(160, 'a') + "\""},
      {std::string(161, 'a'),
       "\"" + std::string(160, 'a') + "...\" (161 bytes)"},
      {std::string(159, 'a') + "\xC3\xA9" + "b",
       "\"" + std::string(159, 'a') + "...\" (162 bytes)"},
      {std::string(1 << 20, '\n'), "\"" +
                                       [] {
                                         std::string s;
                                         for (int i = 0; i < 160; ++i)
                                           s += "\\x0A";
                                         return s;
                                       }() +
                                       "...\" (1048576 bytes)"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(quoteForMessage(c.text), c.expected);
  }
}

}  // namespace
}  // namespace kalendo

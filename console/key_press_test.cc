#include "console/key_press.h"

#include <gtest/gtest.h>

#include <string>

namespace kalendo {
namespace {

// What terminals send for a key press, followed by the next key's bytes
// ("z"), which are not part of it.
TEST(KeyPressTest, OneKeyPressWhole) {
  struct Case {
    std::string bytes;
    std::size_t length;
  } kCases[] = {
      {"az", 1},
      {"\rz", 1},
      {"\xC3\xA9z", 2},          // é
      {"\xE2\x82\xACz", 3},      // €
      {"\xF0\x9F\x98\x80z", 4},  // an emoji
      {"\x1B[Az", 3},            // up arrow
      {"\x1BOAz", 3},            // up arrow, application mode
      {"\x1BOPz", 3},            // F1 (xterm)
      {"\x1B[15~z", 5},          // F5
      {"\x1B[1;5Cz", 6},         // Ctrl+right arrow
      {"\x1B[[Az", 4},           // F1 (Linux console)
      {"\x1B"
       "az",
       2},                   // Alt+a
      {"\x1B\xC3\xA9z", 3},  // Alt+é
      {"\x80z", 1},          // a stray continuation byte
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(keyPressLength(c.bytes), c.length);
    // Every shorter beginning asks for more.
    for (std::size_t n = 1; n < c.length; ++n) {
      EXPECT_EQ(keyPressLength(c.bytes.substr(0, n)), 0u) << n;
    }
  }
}

}  // namespace
}  // namespace kalendo

// Test helper: what a board host puts on a caller's screen for a display
// file in one dialect, worked out from the hosts' documented codes alone,
// apart from kalendo's own writers and readers.
#ifndef KALENDO_TESTING_HOST_INTERPRETER_H_
#define KALENDO_TESTING_HOST_INTERPRETER_H_

#include <string>
#include <string_view>
#include <vector>

#include "display/dialect.h"

namespace kalendo::testing {

struct HostCell {
  char32_t glyph = U' ';
  int colour = 0x07;  // PC attribute, background high; -1 for unknown

  bool operator==(const HostCell&) const = default;
};

// The caller's screen after the file: 80 columns, enough rows, text beyond
// the last column lost; how often it was cleared and paused; and the codes
// the interpreter met but does not know, which a test can require to be
// none.
struct HostScreen {
  static constexpr int kRows = 60;
  static constexpr int kColumns = 80;
  std::vector<std::vector<HostCell>> cells = std::vector<std::vector<HostCell>>(
      kRows, std::vector<HostCell>(kColumns));
  int clears = 0;
  int pauses = 0;
  std::vector<std::string> unknownCodes;

  // The rows in UTF-8 with their colours, for failure messages.
  std::string dump() const;
};

// Shows `file` as a host of `dialect` does. Colours start as light grey on
// black; a clear fills the screen with blanks in the colour in force.
HostScreen interpretAsHost(std::string_view file, Dialect dialect);

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_HOST_INTERPRETER_H_

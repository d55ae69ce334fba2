#include "view/display_file.h"

#include <string>

#include "console/console.h"
#include "text/lines.h"

namespace kalendo {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Interprets the code at the start of `text`, which begins with '@'.
// Returns its length, or 0 when `text` does not start with a known code.
std::size_t applyCode(std::string_view text, Console& console) {
  if (text.starts_with("@CLS@")) {
    console.clear();
    return 5;
  }
  if (text.starts_with("@PAUSE@")) {
    console.waitForKey();
    return 7;
  }
  if (text.size() >= 4 && text[3] == '@') {
    const int background = hexDigit(text[1]);
    const int foreground = hexDigit(text[2]);
    if (background >= 0 && foreground >= 0) {
      console.setColors(foreground, background);
      return 4;
    }
  }
  return 0;
}

void showLine(std::string_view line, Console& console) {
  std::string pending;
  while (!line.empty()) {
    std::size_t used = 0;
    if (line.front() == '@') {
      // Text before a code is drawn in the colours in force before it.
      if (!pending.empty()) console.write(pending);
      pending.clear();
      used = applyCode(line, console);
    }
    if (used == 0) {
      pending.push_back(line.front());
      used = 1;
    }
    line.remove_prefix(used);
  }
  console.writeLine(pending);
}

}  // namespace

void showDisplayFile(std::string_view file, Console& console) {
  for (std::string_view line; takeLine(&file, &line);) showLine(line, console);
}

void showScreen(const Screen& screen, Console& console) {
  for (const ScreenLine& line : screen.lines) {
    for (const ScreenPiece& piece : line) {
      switch (piece.kind) {
        case ScreenPiece::Kind::kText:
          console.write(piece.text);
          break;
        case ScreenPiece::Kind::kColour:
          console.setColors(foregroundOf(piece.colour),
                            backgroundOf(piece.colour));
          break;
        case ScreenPiece::Kind::kClear:
          console.clear();
          break;
        case ScreenPiece::Kind::kPause:
          console.waitForKey();
          break;
      }
    }
    console.writeLine("");
  }
}

}  // namespace kalendo

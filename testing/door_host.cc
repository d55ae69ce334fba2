#include "testing/door_host.h"

#include "console/cp437.h"

namespace kalendo::testing {

std::string nameOf(DoorWay way) {
  switch (way) {
    case DoorWay::kSocketPair:
      return "socket pair";
    case DoorWay::kTerminal:
      return "terminal";
    case DoorWay::kConnect:
      return "--connect";
    case DoorWay::kPipes:
      return "pipes";
  }
  return "?";
}

CallerScreen::CallerScreen() : cells_(kRows, std::vector<Cell>(kColumns)) {}

CallerScreen::CallerScreen(const TerminalScreen& screen) : CallerScreen() {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      Cell& ours = cells_[row - 1][column - 1];
      ours.glyph = cell.glyph;
      if (cell.foreground != ScreenCell::kDefaultColor) {
        ours.foreground = cell.foreground;
      }
      if (cell.background != ScreenCell::kDefaultColor) {
        ours.background = cell.background;
      }
    }
  }
}

CallerScreen::CallerScreen(const HostScreen& screen) : CallerScreen() {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const HostCell& cell = screen.cells[row - 1][column - 1];
      Cell& ours = cells_[row - 1][column - 1];
      ours.glyph.clear();
      appendUtf8(cell.glyph, &ours.glyph);
      ours.foreground = cell.colour & 0x0F;
      ours.background = (cell.colour >> 4) & 0x0F;
    }
  }
}

std::string CallerScreen::text(int row, int column, int length) const {
  std::string out;
  for (int i = 0; i < length && column + i <= kColumns; ++i) {
    out += at(row, column + i).glyph;
  }
  return out;
}

std::string CallerScreen::rowText(int row) const {
  std::string out = text(row, 1, kColumns);
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

bool CallerScreen::shows(const std::string& text) const {
  for (int row = 1; row <= kRows; ++row) {
    if (rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string CallerScreen::dump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out +=
        (row < 10 ? " " : "") + std::to_string(row) + "|" + rowText(row) + "\n";
  }
  return out;
}

}  // namespace kalendo::testing

// A display screen apart from any dialect's codes: lines of code page 437
// text with the places where the colour changes, the screen is cleared or
// the caller is asked to press a key. Writers turn it into one dialect's
// bytes and readers make it from them.
#ifndef KALENDO_DISPLAY_SCREEN_H_
#define KALENDO_DISPLAY_SCREEN_H_

#include <string>
#include <vector>

namespace kalendo {

// A PC colour attribute: background in the high four bits, foreground in the
// low four, palette indices 0 to 15 (0 black, 1 blue, ..., 7 light grey).
inline constexpr int makeColour(int background, int foreground) {
  return background << 4 | foreground;
}
inline constexpr int backgroundOf(int colour) { return colour >> 4; }
inline constexpr int foregroundOf(int colour) { return colour & 0xF; }

// The colour every host shows before a file sets one: light grey on black.
inline constexpr int kNormalColour = makeColour(0, 7);

struct ScreenPiece {
  enum class Kind { kText, kColour, kClear, kPause };
  Kind kind;
  int colour = 0;    // kColour: the attribute from here on
  std::string text;  // kText: code page 437 bytes, no line end

  bool operator==(const ScreenPiece&) const = default;
};

using ScreenLine = std::vector<ScreenPiece>;

// One display file: every line is ended by a line end when written.
struct Screen {
  std::vector<ScreenLine> lines;

  bool operator==(const Screen&) const = default;
};

inline ScreenPiece textPiece(std::string text) {
  return {ScreenPiece::Kind::kText, 0, std::move(text)};
}
inline ScreenPiece colourPiece(int colour) {
  return {ScreenPiece::Kind::kColour, colour, {}};
}
inline ScreenPiece clearPiece() { return {ScreenPiece::Kind::kClear, 0, {}}; }
inline ScreenPiece pausePiece() { return {ScreenPiece::Kind::kPause, 0, {}}; }

}  // namespace kalendo

#endif  // KALENDO_DISPLAY_SCREEN_H_

#include "daily/countdown_screen.h"

#include <string_view>
#include <vector>

#include "console/console.h"
#include "daily/pause.h"
#include "display/dialect_writer.h"
#include "kalendo_config.h"
#include "platform/file_io.h"

namespace kalendo {
namespace {

// Code page 437 box characters.
constexpr std::string_view kBoxTopLeft = "\xD5";  // double top, single side
constexpr std::string_view kBoxTopRight = "\xB8";
constexpr std::string_view kBoxBottomLeft = "\xD4";
constexpr std::string_view kBoxBottomRight = "\xBE";
constexpr std::string_view kBoxLeftJunction = "\xC6";
constexpr std::string_view kBoxRightJunction = "\xB5";
constexpr std::string_view kBoxSide = "\xB3";
constexpr char kBoxDoubleHorizontal = '\xCD';

constexpr int kInnerWidth = 39;

static_assert(std::string_view(kDataPhone).size() == 12);
static_assert(std::string_view(kNodeAddress).size() == 8);

static_assert(kCountdownBanner.size() == kInnerWidth);

constexpr std::string_view kTomorrow = "             Tommorrow is        ";

std::string contactLine() {
  std::string line = " Data ";
  line += kDataPhone;
  line += "    FidoNet ";
  line += kNodeAddress;
  line += ' ';
  return line;
}

std::string border(std::string_view left, std::string_view right) {
  std::string line(left);
  line.append(kInnerWidth, kBoxDoubleHorizontal);
  line += right;
  return line;
}

// The blanks that close the countdown row: 6 after a one-digit count (and the
// tomorrow text), 5 after a two-digit one.
std::string filler(const std::string& line) {
  return std::string(kInnerWidth - line.size(), ' ');
}

}  // namespace

std::string countdownLine(int days) {
  if (days == 1) return std::string(kTomorrow);
  return "      There are only " + std::to_string(days) + " days until";
}

std::array<std::string, 10> countdownPanel(const Countdown& countdown) {
  const std::string side(kBoxSide);
  const std::string empty = side + std::string(kInnerWidth, ' ') + side;
  const std::string line = countdownLine(countdown.days);
  return {
      border(kBoxTopLeft, kBoxTopRight),
      side + std::string(kCountdownBanner) + side,
      side + contactLine() + side,
      border(kBoxLeftJunction, kBoxRightJunction),
      empty,
      side + line + filler(line) + side,
      empty,
      side + std::string(11, ' ') + std::string(countdown.title) +
          std::string(11, ' ') + side,
      empty,
      border(kBoxBottomLeft, kBoxBottomRight),
  };
}

Screen countdownScreen(const Countdown& countdown) {
  constexpr int kBox = makeColour(1, 0xB);       // light cyan on blue
  constexpr int kHeading = makeColour(1, 0xC);   // light red on blue
  constexpr int kCount = makeColour(1, 0xE);     // yellow on blue
  constexpr int kAfterBox = makeColour(0, 0xF);  // white on black
  const std::string side(kBoxSide);
  // A row of the box: its indent, then `inside` in the box's colour unless
  // the pieces say otherwise, and white on black after it.
  const auto boxRow = [&](std::vector<ScreenPiece> inside) {
    ScreenLine line = {textPiece(std::string(16, ' ')), colourPiece(kBox)};
    line.insert(line.end(), inside.begin(), inside.end());
    line.push_back(colourPiece(kAfterBox));
    return line;
  };
  const ScreenLine empty =
      boxRow({textPiece(side + std::string(kInnerWidth, ' ') + side)});
  const std::string line = countdownLine(countdown.days);
  return {{
      {clearPiece()},
      {},
      {},
      boxRow({textPiece(border(kBoxTopLeft, kBoxTopRight))}),
      boxRow({textPiece(side), colourPiece(kHeading),
              textPiece(std::string(kCountdownBanner)), colourPiece(kBox),
              textPiece(side)}),
      boxRow({textPiece(side), colourPiece(kHeading), textPiece(contactLine()),
              colourPiece(kBox), textPiece(side)}),
      boxRow({textPiece(border(kBoxLeftJunction, kBoxRightJunction))}),
      empty,
      boxRow({textPiece(side), colourPiece(kCount), textPiece(line),
              colourPiece(kBox), textPiece(filler(line) + side)}),
      empty,
      boxRow({textPiece(side + "     "), colourPiece(kCount),
              textPiece("      " + std::string(countdown.title) + " "),
              colourPiece(kBox), textPiece("          " + side)}),
      empty,
      boxRow({textPiece(border(kBoxBottomLeft, kBoxBottomRight))}),
      {},
      {},
      {},
      {pausePiece()},
  }};
}

std::string countdownFile(const Countdown& countdown) {
  std::string file;
  std::string error;
  // The at-codes writer refuses only '@' and control bytes, which no
  // countdown text holds.
  writeScreen(countdownScreen(countdown), Dialect::kAtCodes, &file, &error);
  return file;
}

bool showCountdown(const Countdown& countdown,
                   const Configuration& configuration, Dialect dialect,
                   Console& console, std::string* error,
                   const PageDetails& page) {
  std::string file;
  if (!writeScreen(countdownScreen(countdown), dialect, &file, error, page)) {
    return false;
  }
  const std::array<std::string, 10> panel = countdownPanel(countdown);
  console.clear();
  console.setColors(15, 9);
  for (int i = 0; i < 10; ++i) {
    console.moveTo(4 + i, 19);
    console.writeLine(panel[i]);
  }
  console.setColors(2, 0);
  console.moveTo(15, 30);
  console.writeLine("Writing Output File");
  cosmeticPause();
  if (!replaceFile(configuration.outputFile, file, error)) {
    showWriteResult(console, 16, false);
    return false;
  }
  showWriteResult(console, 16, true);
  console.setColors(7, 0);
  return true;
}

}  // namespace kalendo

#include "daily/countdown_screen.h"

#include <string_view>

#include "console/console.h"
#include "daily/pause.h"
#include "platform/file_io.h"

#ifndef KALENDO_DATA_PHONE
#error "KALENDO_DATA_PHONE must be set by the build"
#endif
#ifndef KALENDO_NODE_ADDRESS
#error "KALENDO_NODE_ADDRESS must be set by the build"
#endif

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

constexpr std::string_view kDataPhone = KALENDO_DATA_PHONE;
constexpr std::string_view kNodeAddress = KALENDO_NODE_ADDRESS;
static_assert(kDataPhone.size() == 12);
static_assert(kNodeAddress.size() == 8);

constexpr std::string_view kBanner = "      KALENDO - Holiday Countdown      ";
static_assert(kBanner.size() == kInnerWidth);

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
      side + std::string(kBanner) + side,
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

std::string countdownFile(const Countdown& countdown) {
  const std::string indent = std::string(16, ' ') + "@1B@";
  const std::string side(kBoxSide);
  const std::string empty =
      indent + side + std::string(kInnerWidth, ' ') + side + "@0F@";
  const std::string line = countdownLine(countdown.days);
  const std::string lines[17] = {
      "@CLS@",
      "",
      "",
      indent + border(kBoxTopLeft, kBoxTopRight) + "@0F@",
      indent + side + "@1C@" + std::string(kBanner) + "@1B@" + side + "@0F@",
      indent + side + "@1C@" + contactLine() + "@1B@" + side + "@0F@",
      indent + border(kBoxLeftJunction, kBoxRightJunction) + "@0F@",
      empty,
      indent + side + "@1E@" + line + "@1B@" + filler(line) + side + "@0F@",
      empty,
      indent + side + "     @1E@      " + std::string(countdown.title) +
          " @1B@          " + side + "@0F@",
      empty,
      indent + border(kBoxBottomLeft, kBoxBottomRight) + "@0F@",
      "",
      "",
      "",
      "@PAUSE@",
  };
  std::string file;
  for (const std::string& text : lines) {
    file += text;
    file += "\r\n";
  }
  return file;
}

bool showCountdown(const Countdown& countdown,
                   const Configuration& configuration, Console& console,
                   std::string* error) {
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
  console.moveTo(16, 37);
  console.writeLine("Done!");
  if (!replaceFile(configuration.outputFile, countdownFile(countdown), error)) {
    return false;
  }
  console.setColors(7, 0);
  return true;
}

}  // namespace kalendo

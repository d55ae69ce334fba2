#include "display/dialect_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalendo {
namespace {

// One text byte of a screen and the colour it is shown in.
struct ShownByte {
  char byte;
  int colour;

  bool operator==(const ShownByte&) const = default;
};

void PrintTo(const ShownByte& shown, std::ostream* out) {
  *out << "'" << shown.byte << "' in " << std::hex << shown.colour;
}

// Every text byte of `screen` with the colour in force where it stands,
// lines run together.
std::vector<ShownByte> shownBytes(const Screen& screen) {
  std::vector<ShownByte> shown;
  int colour = kNormalColour;
  for (const ScreenLine& line : screen.lines) {
    for (const ScreenPiece& piece : line) {
      if (piece.kind == ScreenPiece::Kind::kColour) colour = piece.colour;
      if (piece.kind != ScreenPiece::Kind::kText) continue;
      for (const char byte : piece.text) shown.push_back({byte, colour});
    }
  }
  return shown;
}

// The PC colour of the 'x' after each ANSI colour sequence. Bright colours
// by the PC's palette; the 256-colour cube and 24-bit colours by the nearest
// of the VGA's sixteen, worked out by hand: 196 is (255,0,0), nearer red
// (AA0000) than light red (FF5555); grey 244 is (128,128,128), nearer light
// grey (AAAAAA) than dark grey (555555), grey 240 (88,88,88) the other way.
TEST(DialectReaderTest, AnsiColoursBeyondTheBasicEight) {
  struct Case {
    const char* sequence;
    int colour;
  } kCases[] = {
      {"\x1b[91m", 0x0C},         // bright red
      {"\x1b[90m", 0x08},         // bright black: dark grey
      {"\x1b[97;104m", 0x9F},     // white on bright blue
      {"\x1b[1;91;22m", 0x0C},    // ending bold leaves a bright colour
      {"\x1b[1;31;22m", 0x04},    // and takes bold's brightness away
      {"\x1b[7m", 0x70},          // reverse video
      {"\x1b[1;33;44;7m", 0xE1},  // reversed yellow on blue
      {"\x1b[7;27m", 0x07},       // and back
      {"\x1b[38;5;5m", 0x05},     // xterm's magenta, not blink
      {"\x1b[38;5;12m", 0x09},    // xterm's bright blue
      {"\x1b[38;5;196m", 0x04},   // the cube's pure red
      {"\x1b[38;5;231m", 0x0F},   // the cube's white
      {"\x1b[48;5;21m", 0x17},    // the cube's pure blue, behind
      {"\x1b[38;5;244m", 0x07},   // a middle grey
      {"\x1b[38;5;240m", 0x08},   // a darker one
      {"\x1b[38;5;1;5m", 0x84},   // red; then blink
      {"\x1b[38;2;255;255;85m", 0x0E},
      {"\x1b[38;2;170;85;0m", 0x06},
      {"\x1b[48;2;0;0;0;1m", 0x0F},  // black behind, then bold
      {"\x1b[38:5:12m", 0x09},
      {"\x1b[38:2::0:170:170m", 0x03},   // T.416, colour space left out
      {"\x1b[38:2:0:85:255:85m", 0x0A},  // T.416 with a colour space
      {"\x1b[38:2:255:85:255m", 0x0D},   // as xterm writes it
      {"\x1b[1;5;39;49m", 0x8F},
      {"\x1b[m", 0x07},
      {"\x1b[1;;32m", 0x02},  // an empty parameter is 0, a reset
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.sequence + 1));
    Screen screen;
    std::string error;
    ASSERT_TRUE(readScreen(std::string(c.sequence) + "x", Dialect::kAnsi,
                           &screen, &error))
        << error;
    EXPECT_EQ(shownBytes(screen), (std::vector<ShownByte>{{'x', c.colour}}));
  }
}

// What the ANSI readers refuse rather than misread, with the line.
TEST(DialectReaderTest, AnsiSequencesNotReadAreErrors) {
  struct Case {
    std::string file;
    std::string error;
  } kCases[] = {
      {"\x1b[38;5mx",
       "line 1: the sequence \"\\x1B[38;5m\" is cut short: 38 and 48 take 5 "
       "and a colour, or 2 and red, green and blue"},
      {"\x1b[48;2;1;2mx",
       "line 1: the sequence \"\\x1B[48;2;1;2m\" is cut "
       "short: 38 and 48 take 5 and a colour, or 2 and "
       "red, green and blue"},
      {"\x1b[38;5;256mx",
       "line 1: the sequence \"\\x1B[38;5;256m\" names a colour past 255"},
      {"\x1b[38;2;0;300;0mx",
       "line 1: the sequence \"\\x1B[38;2;0;300;0m\" "
       "names a colour component past 255"},
      {"ok\r\n\x1b[8mx",
       "line 2: the sequence \"\\x1B[8m\" sets attribute 8, which a PC text "
       "screen does not show; read are colours, bold, blink and reverse "
       "video"},
      {"\x1b[4mx",
       "line 1: the sequence \"\\x1B[4m\" sets attribute 4, "
       "which a PC text screen does not show; read are colours, "
       "bold, blink and reverse video"},
      {"\x1b[>4;1mx",
       "line 1: the sequence \"\\x1B[>4;1m\" is not a colour "
       "sequence of ECMA-48"},
      {"x\x1b[1;3",
       "line 1: the escape sequence \"\\x1B[1;3\" is cut off at the end of "
       "the file"},
      {"x\r\nx\x1b",
       "line 2: the escape sequence \"\\x1B\" is cut off at the end of the "
       "file"},
      {"x\x1b[1;3\x1a SAUCE00",
       "line 1: the escape sequence \"\\x1B[1;3\" is cut off at the end of "
       "the file"},
      {"x\x1b[1;3\r\n\x1b[0m",
       "line 1: the escape sequence \"\\x1B[1;3\" is cut off by the end of "
       "the line"},
      {"x\x1b[\r\n",
       "line 1: the escape sequence \"\\x1B[\" is cut off by "
       "the end of the line"},
      {"\x1b(0x",
       "line 1: the escape sequence \"\\x1B(\" is not read; only "
       "ESC [ sequences are"},
      {"\x1b[2A",
       "line 1: the sequence \"\\x1B[2A\" moves the cursor or "
       "changes the terminal; only colours, clear and home are "
       "read"},
  };
  for (const Case& c : kCases) {
    for (const Dialect dialect : {Dialect::kAnsi, Dialect::kAnsiUtf8}) {
      SCOPED_TRACE(c.error);
      Screen screen = {{{textPiece("old")}}};
      std::string error;
      EXPECT_FALSE(readScreen(c.file, dialect, &screen, &error));
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(screen, (Screen{{{textPiece("old")}}}));
    }
  }
}

// UTF-8 that breaks the rules of RFC 3629 is named by its bytes; good UTF-8
// around it is read into code page 437.
TEST(DialectReaderTest, MalformedUtf8IsAnErrorNamingTheBytes) {
  struct Case {
    std::string file;
    std::string error;  // empty: read
    std::string text;
  } kCases[] = {
      {"\xE2\x94\x82 \xE2\x99\xA5", "", "\xB3 \x03"},
      {"\xC3\xA9t\xC3\xA9", "", "\x82t\x82"},
      {"ok\r\na\xE2\x94",
       "line 2: malformed UTF-8: \\xE2\\x94 is a sequence cut off", ""},
      {"a\xE2\x94x",
       "line 1: malformed UTF-8: \\xE2\\x94 is a sequence cut off", ""},
      {"a\xE2\r\n\x94\x82",
       "line 1: malformed UTF-8: \\xE2 is a sequence cut off", ""},
      {"\x80x",
       "line 1: malformed UTF-8: \\x80 is a continuation byte where a "
       "character should start",
       ""},
      {"\xC3\xA9\xA9",
       "line 1: malformed UTF-8: \\xA9 is a continuation byte where a "
       "character should start",
       ""},
      {"\xC0\x80", "line 1: malformed UTF-8: \\xC0\\x80 is an overlong form",
       ""},
      {"\xE0\x82\x82",
       "line 1: malformed UTF-8: \\xE0\\x82\\x82 is an overlong form", ""},
      {"\xF0\x82\x82\xAC",
       "line 1: malformed UTF-8: \\xF0\\x82\\x82\\xAC is an overlong form", ""},
      {"\xED\xA0\x80",
       "line 1: malformed UTF-8: \\xED\\xA0\\x80 is a surrogate, which UTF-8 "
       "does not encode",
       ""},
      {"\xF4\x90\x80\x80",
       "line 1: malformed UTF-8: \\xF4\\x90\\x80\\x80 is past U+10FFFF, the "
       "last character",
       ""},
      {"\xF8\x88\x80\x80\x80",
       "line 1: malformed UTF-8: \\xF8\\x88\\x80\\x80 is a byte that UTF-8 "
       "never uses",
       ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.error);
    Screen screen;
    std::string error;
    const bool read = readScreen(c.file, Dialect::kAnsiUtf8, &screen, &error);
    EXPECT_EQ(read, c.error.empty()) << error;
    EXPECT_EQ(error, c.error);
    if (read) {
      std::string text;
      for (const ShownByte& shown : shownBytes(screen)) text += shown.byte;
      EXPECT_EQ(text, c.text);
    }
  }
}

// WWIV's pause, in both spellings, and what WWIV takes from any file as
// its codes: a heart and the byte after it, 0x0F and the two after it.
TEST(DialectReaderTest, WwivPausesHeartsAndMacros) {
  struct Case {
    std::string file;
    std::string text;
    int pauses;
  } kCases[] = {
      {"a|{pausescr}b", "ab", 1},
      {"a|{pause}b", "ab", 1},
      {"a|{pauses}b", "a|{pauses}b", 0},
      {"a\x03"
       "1b",
       "ab", 0},
      {"a\x03xb", "ab", 0},
      {"a\x03", "a", 0},
      {"a\x0f"
       "ABb",
       "ab", 0},
      {"a\x0f"
       "A\r\nb",
       "ab", 0},
      {"a|#1b|07c", "abc", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    Screen screen;
    std::string error;
    ASSERT_TRUE(readScreen(c.file, Dialect::kWwiv, &screen, &error)) << error;
    std::string text;
    for (const ShownByte& shown : shownBytes(screen)) text += shown.byte;
    EXPECT_EQ(text, c.text);
    int pauses = 0;
    for (const ScreenLine& line : screen.lines) {
      for (const ScreenPiece& piece : line) {
        pauses += piece.kind == ScreenPiece::Kind::kPause;
      }
    }
    EXPECT_EQ(pauses, c.pauses);
  }
}

// PCBoard's @X00 saves the colour in force without changing it and @XFF
// puts the saved one back; before any @X00, that is the normal colour.
TEST(DialectReaderTest, PcboardSavesAndRestoresTheColour) {
  struct Case {
    const char* file;
    std::vector<ShownByte> shown;
  } kCases[] = {
      {"@X1Ea@X00b@X4Cc@XFFd",
       {{'a', 0x1E}, {'b', 0x1E}, {'c', 0x4C}, {'d', 0x1E}}},
      {"@X1Ea@XFFb", {{'a', 0x1E}, {'b', 0x07}}},
      {"@X1E@X00\r\n@X2Aa\r\n@XFFb", {{'a', 0x2A}, {'b', 0x1E}}},
      {"@X1E@X00@X2A@X00a@X4C@XFFb", {{'a', 0x2A}, {'b', 0x2A}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    Screen screen;
    std::string error;
    ASSERT_TRUE(readScreen(c.file, Dialect::kPcboard, &screen, &error))
        << error;
    EXPECT_EQ(shownBytes(screen), c.shown);
  }
}

// Nothing after Ctrl-Z is read, in any dialect: a SAUCE record may follow.
TEST(DialectReaderTest, CtrlZEndsTheFileInEveryDialect) {
  for (const DialectName& row : kDialectNames) {
    if (row.dialect == Dialect::kHtml) continue;  // never read back
    SCOPED_TRACE(row.name);
    Screen screen;
    std::string error;
    ASSERT_TRUE(
        readScreen("ab\r\ncd\x1a"
                   "SAUCE00 \x1b[2A\xFF\r\nmore",
                   row.dialect, &screen, &error))
        << error;
    std::string text;
    for (const ShownByte& shown : shownBytes(screen)) text += shown.byte;
    EXPECT_EQ(text, "abcd");
    EXPECT_EQ(screen.lines.size(), 2u);
  }
}

}  // namespace
}  // namespace kalendo

#include "display/dialect_reader.h"

#include <array>
#include <cstdlib>

#include "console/code_page.h"
#include "platform/quoting.h"
#include "text/lines.h"

namespace kalendo {
namespace {

// ANSI's colour order (red before blue), also Synchronet's background
// digits, to the PC's (blue before red).
constexpr int kPcOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  Reader(Dialect dialect, CodePage codePage, Screen* screen, std::string* error)
      : dialect_(dialect),
        codePage_(codePage),
        screen_(screen),
        error_(error) {}

  bool readLine(std::string_view line, int number) {
    line_ = line;
    number_ = number;
    i_ = 0;
    screen_->lines.emplace_back();
    // Pipe colours fall back to light grey at each new line.
    if (dialect_ == Dialect::kMystic || dialect_ == Dialect::kRenegade ||
        dialect_ == Dialect::kWwiv) {
      colour_ = kNormalColour;
    }
    while (i_ < line_.size()) {
      if (!code()) text();
      if (failed_) return false;
    }
    if (!pending_.empty()) flushText();
    return true;
  }

 private:
  bool at(std::string_view code) const {
    return line_.substr(i_).starts_with(code);
  }
  char peek(std::size_t ahead) const {
    return i_ + ahead < line_.size() ? line_[i_ + ahead] : '\0';
  }
  ScreenLine& current() { return screen_->lines.back(); }

  // The colour in force goes into the screen before what it applies to.
  void settleColour() {
    if (colour_ == written_) return;
    current().push_back(colourPiece(colour_));
    written_ = colour_;
  }
  void flushText() {
    settleColour();
    current().push_back(textPiece(std::move(pending_)));
    pending_.clear();
  }
  void push(ScreenPiece piece) {
    if (!pending_.empty()) flushText();
    if (piece.kind == ScreenPiece::Kind::kClear) settleColour();
    current().push_back(std::move(piece));
  }
  void setColour(int colour) {
    if (!pending_.empty() && colour != colour_) flushText();
    colour_ = colour;
  }
  bool word(std::string_view code, ScreenPiece piece) {
    if (!at(code)) return false;
    push(std::move(piece));
    i_ += code.size();
    return true;
  }
  bool clearOrPause(std::string_view clear, std::string_view pause) {
    return word(clear, clearPiece()) || word(pause, pausePiece());
  }

  void text() {
    const unsigned char byte = static_cast<unsigned char>(line_[i_]);
    if (dialect_ != Dialect::kAnsiUtf8 || byte < 0x80) {
      pending_ += static_cast<char>(byte);
      ++i_;
      return;
    }
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    char32_t point = byte & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
      point = point << 6 | (static_cast<unsigned char>(peek(k)) & 0x3F);
    }
    const std::optional<unsigned char> inCodePage =
        unicodeToCodePage(codePage_, point);
    if (!inCodePage) {
      fail("the character " + quoteForMessage(line_.substr(i_, length)) +
           " is not in code page " + std::string(codePageName(codePage_)));
      return;
    }
    pending_ += static_cast<char>(*inCodePage);
    i_ += length;
  }

  void fail(const std::string& reason) {
    *error_ = "line " + std::to_string(number_) + ": " + reason;
    failed_ = true;
  }

  bool code() {
    switch (dialect_) {
      case Dialect::kAtCodes:
        return atCode();
      case Dialect::kPcboard:
        return pcboardCode();
      case Dialect::kSynchronet:
        return synchronetCode();
      case Dialect::kMystic:
        return clearOrPause("|CL", "|PA") || word("|PN", pausePiece()) ||
               pipeColour();
      case Dialect::kRenegade:
        return clearOrPause("%CL", "%PA") || pipeColour();
      case Dialect::kWwiv:
        return clearOrPause("|[J", "|{pause}") || word("|@!", pausePiece()) ||
               wwivColour() || pipeColour();
      case Dialect::kAnsi:
      case Dialect::kAnsiUtf8:
        return ansiCode();
      case Dialect::kPlain:
      case Dialect::kHtml:
        return false;
    }
    return false;
  }

  bool atCode() {
    if (clearOrPause("@CLS@", "@PAUSE@")) return true;
    if (peek(0) == '@' && peek(3) == '@' && hexDigit(peek(1)) >= 0 &&
        hexDigit(peek(2)) >= 0) {
      setColour(hexDigit(peek(1)) << 4 | hexDigit(peek(2)));
      i_ += 4;
      return true;
    }
    return false;
  }

  bool pcboardCode() {
    if (clearOrPause("@CLS@", "@PAUSE@") || word("@MORE@", pausePiece())) {
      return true;
    }
    if (at("@X") && hexDigit(peek(2)) >= 0 && hexDigit(peek(3)) >= 0) {
      const int value = hexDigit(peek(2)) << 4 | hexDigit(peek(3));
      if (value == 0x00) {
        saved_ = colour_;
      } else {
        setColour(value == 0xFF ? saved_ : value);
      }
      i_ += 4;
      return true;
    }
    return false;
  }

  bool synchronetCode() {
    if (clearOrPause("@CLS@", "@PAUSE@")) return true;
    if (peek(0) != '\x01' || i_ + 1 >= line_.size()) return false;
    char c = peek(1);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static constexpr std::string_view kLetters = "KRGYBMCW";  // ANSI order
    const std::size_t letter = kLetters.find(c);
    if (letter != std::string_view::npos) {
      setColour((colour_ & 0xF8) | kPcOrder[letter]);
    } else if (c >= '0' && c <= '7') {
      setColour((colour_ & 0x8F) | kPcOrder[c - '0'] << 4);
    } else if (c == 'H') {
      setColour(colour_ | 0x08);
    } else if (c == 'I') {
      setColour(colour_ | 0x80);
    } else if (c == 'N') {
      setColour(kNormalColour);
    } else if (c == 'A') {
      pending_ += '\x01';
    } else if (c == 'L') {
      push(clearPiece());
    } else if (c == 'P') {
      push(pausePiece());
    }
    // Any other Ctrl-A code is the host's own business: passed over.
    i_ += 2;
    return true;
  }

  bool pipeColour() {
    if (peek(0) != '|' || !isDigit(peek(1)) || !isDigit(peek(2))) return false;
    const int number = (peek(1) - '0') * 10 + (peek(2) - '0');
    if (number > 23) return false;
    setColour(number < 16 ? (colour_ & 0xF0) | number
                          : (colour_ & 0x0F) | (number - 16) << 4);
    i_ += 3;
    return true;
  }

  bool wwivColour() {
    if (peek(0) == '\x03' && isDigit(peek(1))) {
      i_ += 2;
      return true;
    }
    if (at("|#") && isDigit(peek(2))) {
      i_ += 3;
      return true;
    }
    return false;
  }

  bool ansiCode() {
    if (!at("\x1b[")) return false;
    std::size_t end = i_ + 2;
    while (end < line_.size() && !(line_[end] >= '@' && line_[end] <= '~')) {
      ++end;
    }
    const std::string_view parameters = line_.substr(i_ + 2, end - i_ - 2);
    const char final = end < line_.size() ? line_[end] : '\0';
    if (final == 'm') {
      sgr(std::string(parameters));
    } else if (final == 'J' && parameters == "2") {
      push(clearPiece());
    } else if (final == 'H' && (parameters.empty() || parameters == "1;1")) {
      // Home, which the clear that follows it in a file also does.
    } else {
      fail("the sequence " + quoteForMessage(line_.substr(i_, end + 1 - i_)) +
           " moves the cursor or changes the terminal; only colours, clear "
           "and home are read");
      return true;
    }
    i_ = end + 1;
    return true;
  }

  void sgr(const std::string& parameters) {
    int foreground = foregroundOf(colour_) & 7;
    int background = backgroundOf(colour_) & 7;
    bool bold = foregroundOf(colour_) >= 8;
    bool blink = backgroundOf(colour_) >= 8;
    std::size_t start = 0;
    for (;;) {
      const std::size_t semicolon = parameters.find(';', start);
      const int code =
          std::atoi(parameters.substr(start, semicolon - start).c_str());
      if (code == 0) {
        foreground = 7;
        background = 0;
        bold = blink = false;
      } else if (code == 1 || code == 22) {
        bold = code == 1;
      } else if (code == 5 || code == 25) {
        blink = code == 5;
      } else if (code >= 30 && code <= 37) {
        foreground = kPcOrder[code - 30];
      } else if (code >= 40 && code <= 47) {
        background = kPcOrder[code - 40];
      } else if (code == 39) {
        foreground = 7;
      } else if (code == 49) {
        background = 0;
      }
      if (semicolon == std::string::npos) break;
      start = semicolon + 1;
    }
    setColour(
        makeColour(background | (blink ? 8 : 0), foreground | (bold ? 8 : 0)));
  }

  Dialect dialect_;
  CodePage codePage_;
  Screen* screen_;
  std::string* error_;
  std::string_view line_;
  int number_ = 0;
  std::size_t i_ = 0;
  bool failed_ = false;
  std::string pending_;
  int colour_ = kNormalColour;   // the host's colour at this point
  int written_ = kNormalColour;  // the colour the pieces so far leave
  int saved_ = kNormalColour;    // PCBoard's @X00
};

}  // namespace

bool readScreen(std::string_view file, Dialect dialect, Screen* screen,
                std::string* error, CodePage codePage) {
  if (dialect == Dialect::kHtml) {
    *error =
        "an html page is written for web browsers and is not read back; "
        "read the file it was made from";
    return false;
  }
  file = file.substr(0, file.find('\x1a'));
  Screen read;
  Reader reader(dialect, codePage, &read, error);
  int number = 0;
  for (std::string_view line; takeLine(&file, &line);) {
    if (!reader.readLine(line, ++number)) return false;
  }
  *screen = std::move(read);
  return true;
}

}  // namespace kalendo

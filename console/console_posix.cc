// The console on a POSIX terminal: ANSI/VT escape sequences, code page 437
// shown as UTF-8. When standard output is not a terminal (cron, a log file)
// only the texts are written, one per line.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/cp437.h"

namespace kalendo {
namespace {

// PC palette order (blue before red) to ANSI order (red before blue), for
// indices 0 to 7; 8 to 15 are the bright forms of the same colours.
constexpr int kAnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class TerminalConsole final : public Console {
 public:
  explicit TerminalConsole(bool escapes) : escapes_(escapes) {}

  // Restores the terminal's default attributes: without this the prompt of
  // the shell that started us would take our last colours.
  ~TerminalConsole() override {
    if (escapes_ && coloured_) emit("\x1b[0m");
    std::fflush(stdout);
  }

  void clear() override {
    if (escapes_) emit("\x1b[2J\x1b[H");
  }

  void setColors(int foreground, int background) override {
    if (!escapes_) return;
    coloured_ = true;
    const int fg = foreground & 15;
    const int bg = background & 15;
    // Bright colours use the aixterm codes 90-97 and 100-107, which every
    // current terminal understands, rather than bold (which may change the
    // font).
    std::string sequence = "\x1b[0;";
    sequence += std::to_string((fg < 8 ? 30 : 90) + kAnsiColor[fg & 7]);
    sequence += ';';
    sequence += std::to_string((bg < 8 ? 40 : 100) + kAnsiColor[bg & 7]);
    sequence += 'm';
    emit(sequence);
  }

  void moveTo(int row, int column) override {
    if (!escapes_) return;
    emit("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  }

  void writeLine(std::string_view text) override {
    std::string out = cp437ToUtf8(text);
    // The terminal may be in a mode that does not turn a line feed into a
    // carriage return and line feed; a log file takes plain line feeds.
    out += escapes_ ? "\r\n" : "\n";
    emit(out);
  }

  // On a terminal the line discipline does the echo (in the attributes in
  // force, at the cursor) and the editing; Enter gives a line feed, and
  // Ctrl-D on an empty line gives end of input. The bytes are kept as the
  // terminal or the pipe gives them.
  bool readLine(std::string* line) override {
    std::fflush(stdout);  // the field must be on screen before we wait
    // Text that input ends before its line feed (Ctrl-D after typing, or a
    // script's unterminated last line) was never entered.
    if (!std::getline(std::cin, *line) || std::cin.eof()) return false;
    // A script made on DOS ends its lines with CR LF.
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }

 private:
  void emit(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }

  bool escapes_;
  bool coloured_ = false;
};

}  // namespace

std::unique_ptr<Console> openSystemConsole() {
  return std::make_unique<TerminalConsole>(isatty(STDOUT_FILENO) == 1);
}

}  // namespace kalendo

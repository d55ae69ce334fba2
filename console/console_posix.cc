// The console on a POSIX terminal: ANSI/VT escape sequences, code page 437
// shown as UTF-8. When standard output is not a terminal (cron, a log file)
// only the texts are written, one per line.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "platform/standard_output.h"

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
    flushStandardOutput();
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

  void write(std::string_view text) override { emit(cp437ToUtf8(text)); }

  void waitForKey() override {
    if (!escapes_ || isatty(STDIN_FILENO) != 1) return;
    flushStandardOutput();
    // One key, unechoed, without waiting for Enter; the terminal's mode is
    // put back afterwards.
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char key;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }

  // On a terminal the line discipline does the echo (in the attributes in
  // force, at the cursor) and the editing; Enter gives a line feed, and
  // Ctrl-D on an empty line gives end of input. The bytes are kept as the
  // terminal or the pipe gives them. The C library reads them rather than
  // iostreams: a program that touches std::cin pays for its locale set-up at
  // every start.
  bool readLine(std::string* line) override {
    flushStandardOutput();  // the field must be on screen before we wait
    char* buffer = nullptr;
    std::size_t capacity = 0;
    const ssize_t length = getline(&buffer, &capacity, stdin);
    // Text that input ends before its line feed (Ctrl-D after typing, or a
    // script's unterminated last line) was never entered.
    const bool entered = length > 0 && buffer[length - 1] == '\n';
    if (entered) line->assign(buffer, static_cast<std::size_t>(length - 1));
    std::free(buffer);
    if (!entered) return false;
    // A script made on DOS ends its lines with CR LF.
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }

 private:
  void emit(std::string_view bytes) { writeStandardOutput(bytes); }

  bool escapes_;
  bool coloured_ = false;
};

}  // namespace

std::unique_ptr<Console> openSystemConsole() {
  return std::make_unique<TerminalConsole>(isatty(STDOUT_FILENO) == 1);
}

}  // namespace kalendo

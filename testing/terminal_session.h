// Test helper: a built program run in a real terminal, a private tmux server
// with one 80x25 window, typed at with send-keys and read back with
// capture-pane, colours included.
#ifndef KALENDO_TESTING_TERMINAL_SESSION_H_
#define KALENDO_TESTING_TERMINAL_SESSION_H_

#include <functional>
#include <string>
#include <vector>

#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo::testing {

// One character cell as the terminal shows it: the character in UTF-8 and
// its colours as PC palette indices 0 to 15, or kDefaultColor where the
// terminal's own default is in force.
struct ScreenCell {
  static constexpr int kDefaultColor = -1;
  std::string glyph = " ";
  int foreground = kDefaultColor;
  int background = kDefaultColor;
};

// The 80x25 screen read back from the terminal. Rows and columns from 1.
class TerminalScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  TerminalScreen();
  // Parses the output of `capture-pane -p -e`: lines of UTF-8 text with SGR
  // colour sequences, which carry over from one line to the next. Bold makes
  // a foreground of 0 to 7 bright and blink a background, as on a PC.
  static TerminalScreen parse(const std::string& capture);

  const ScreenCell& at(int row, int column) const {
    return cells_[row - 1][column - 1];
  }
  // The characters from (row, column) on, `length` cells, in UTF-8.
  std::string text(int row, int column, int length) const;
  // The whole row, trailing blanks dropped.
  std::string rowText(int row) const;
  // Every row, for failure messages.
  std::string dump() const;

 private:
  std::vector<std::vector<ScreenCell>> cells_;
};

struct CursorPosition {
  int row = 0, column = 0;  // from 1
};

// A terminal running one shell command line. When the command has ended, the
// shell writes one "#" at the cursor: its colours show the attributes that
// the program left behind, and its place where the program left the cursor.
class TerminalSession {
 public:
  // Starts a tmux server of its own (on a socket in a fresh directory, so
  // that tests may run in parallel), with `command` in an 80x25 window in
  // `directory`, in a UTF-8 locale. Requires tmux on PATH.
  TerminalSession(const std::string& directory, const std::string& command);
  // Kills the server and the programs in it.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Types `text` as it stands.
  void type(const std::string& text);
  // Presses one key by its tmux name: "Enter", "C-d", "BSpace".
  void press(const std::string& key);

  TerminalScreen screen() const;
  CursorPosition cursor() const;

  // Reads the screen until `ready` holds for it, for a generous while; false
  // if it never did.
  bool waitFor(const std::function<bool(const TerminalScreen&)>& ready);
  // Reads the screen until the cursor stands at (row, column).
  bool waitForCursor(int row, int column);
  // Waits until the command has ended and the shell's "#" is on the screen;
  // the command's exit status, or -1 if it did not end.
  int waitForExit();
  // Waits until the terminal's line discipline has canonical input (line
  // editing) and echo switched as asked: both off while a program reads
  // single keys, both on again after it. False if that never happened.
  bool waitForModes(bool lineEditingAndEcho);

 private:
  ProgramResult tmux(std::vector<std::string> arguments) const;

  TemporaryDirectory state_;  // socket, configuration, exit status
  std::string socket_;
};

// `text` quoted for the shell as one word.
std::string shellQuote(const std::string& text);

// The shell command that runs `program` with `settings` ("NAME=value") in its
// environment and the local date `date` (YYYY-MM-DD) fixed by
// fakeDateEnvironment.
std::string fakeDateCommand(const std::string& program, const std::string& date,
                            const std::vector<std::string>& settings = {});

// `text` written `times` times over (a row of box characters in UTF-8).
std::string repeat(const std::string& text, int times);

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_TERMINAL_SESSION_H_

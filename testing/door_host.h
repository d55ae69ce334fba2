// Test helper: a board's host as it starts kaldoor for a caller, in each of
// the ways hosts do, and the caller's end of the connection: keys sent, the
// caller's screen read back cell by cell, the connection closed or reset at
// any point, the door's end and exit status awaited.
#ifndef KALENDO_TESTING_DOOR_HOST_H_
#define KALENDO_TESTING_DOOR_HOST_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/host_interpreter.h"
#include "testing/terminal_session.h"

namespace kalendo::testing {

// How the host passes the caller on.
enum class DoorWay {
  // DOOR32.SYS comm type 2 with the handle of one end of a socket pair that
  // kaldoor inherits, as Synchronet's socket doors and Mystic do; the host
  // end is the caller's telnet client.
  kSocketPair,
  // DOOR32.SYS comm type 0 and handle -1, the caller on a terminal (a tmux
  // window), as a host with stdio doors runs them.
  kTerminal,
  // DOOR32.SYS comm type 2 and handle -1, and `--connect PORT` to a port the
  // host listens on, as ENiGMA's socket doors do.
  kConnect,
  // DOOR32.SYS comm type 0 and handle -1, standard input and output on
  // pipes.
  kPipes,
};

std::string nameOf(DoorWay way);

// The caller's screen, 80x25, whichever way it was read: each cell's
// character in UTF-8 and its PC colours (0 to 15), the terminal's defaults
// taken as light grey on black. Rows and columns from 1.
class CallerScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  CallerScreen();
  explicit CallerScreen(const TerminalScreen& screen);
  explicit CallerScreen(const HostScreen& screen);

  struct Cell {
    std::string glyph = " ";
    int foreground = 7;
    int background = 0;
    bool operator==(const Cell&) const = default;
  };
  const Cell& at(int row, int column) const {
    return cells_[row - 1][column - 1];
  }
  std::string text(int row, int column, int length) const;
  std::string rowText(int row) const;  // trailing blanks dropped
  // Whether any row holds `text`.
  bool shows(const std::string& text) const;
  std::string dump() const;

 private:
  std::vector<std::vector<Cell>> cells_;
};

struct DoorStart {
  std::string program;  // kaldoor's path, as the tests run it
  std::string board;    // the board's folder: the drop file is written there
  // DOOR32.SYS from its third line on (the first two are the way's).
  std::string door32Rest =
      "0\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n30\r\n1\r\n1\r\n";
  // Options before the drop file, such as "--utf8", which the screen is
  // then read in.
  std::vector<std::string> options;
  // The FAKETIME setting kaldoor runs under: the date, and a speed-up
  // ("@2027-01-03 08:00:00 x60") for the idle and time limits.
  std::string faketime = "@2027-01-03 08:00:00";
};

// Starts kaldoor when constructed; kills it, if it still runs, when
// destroyed. Requires faketime (and tmux for kTerminal): see available().
class DoorHost {
 public:
  DoorHost(DoorWay way, const DoorStart& start);
  ~DoorHost();
  DoorHost(const DoorHost&) = delete;
  DoorHost& operator=(const DoorHost&) = delete;

  // Empty when `way` can be tested here, else why not.
  static std::string unavailable(DoorWay way);

  // The caller types `bytes`.
  void send(const std::string& bytes);
  // Reads the caller's screen until `ready` holds for it, for a generous
  // while; false if it never did.
  bool waitFor(const std::function<bool(const CallerScreen&)>& ready);
  CallerScreen screen();
  // On the socket and pipe ways: reads until at least `count` bytes came
  // from the door in all; false if they never did.
  bool receive(std::size_t count);
  // Every byte read from the door so far with telnet's commands taken out,
  // and those commands (IAC and what follows), in the order they came.
  const std::string& received() const { return received_; }
  const std::string& telnetCommands() const { return telnetCommands_; }

  enum class HangUp {
    kClose,        // the connection closed
    kReset,        // reset: TCP's RST; a socket pair closed with bytes unread
    kCloseOutput,  // kPipes: the read end of kaldoor's standard output alone
  };
  // On the socket and pipe ways; on kConnect waits for the door's
  // connection first, if it has not come yet. On kTerminal, kClose closes
  // the terminal, as a caller's lost line does, once kaldoor has started
  // there; its exit status is then the terminal's, lost with it.
  void hangUp(HangUp how);

  // Sends kaldoor the signal `number` (not on kTerminal).
  void signal(int number);

  // Waits until kaldoor has ended: its exit status, or -1 when it did not
  // end in a generous while (or was ended by a signal).
  int waitForExit();
  // Whether a process of kaldoor's id still exists (and is no zombie).
  bool stillRuns() const;
  // Waits until kaldoor's process is gone; false if it was still there
  // after a generous while.
  bool waitUntilGone() const;
  // kaldoor's standard error, once it has ended (not on kTerminal).
  std::string standardError() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::string received_;
  std::string telnetCommands_;
};

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_DOOR_HOST_H_

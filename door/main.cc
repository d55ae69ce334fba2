// kaldoor: a door in which the board's callers browse its calendar.
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "daily/occasion_lists.h"
#include "daily/settings.h"
#include "door/door_session.h"
#include "door/drop_file.h"
#include "door/month_view.h"
#include "door/occasion_screen.h"
#include "door/telnet_options.h"
#include "platform/caller_socket.h"
#include "platform/caller_streams.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/quoting.h"
#include "platform/signals.h"
#include "platform/standard_output.h"

namespace {

// Passed alone with each refusal of the command line and joined to kHelp by a newline for the full
// help text, so the synopsis is kept in one place.
constexpr char kUsage[] =
    "usage: kaldoor [-C DIR] [--utf8] [--connect PORT] DROPFILE | --help | "
    "--version";

constexpr char kHelp[] =
    "A door in which the board's callers browse its calendar: the month of\n"
    "today, its occasions and the countdown, as the board's host starts it\n"
    "with the drop file it writes (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF or\n"
    "CHAIN.TXT). The drop file gives the caller's terminal (ANSI or plain\n"
    "text) and time left. The caller is on the telnet socket that a\n"
    "DOOR32.SYS of comm type 2 names, or else on standard input and output.\n"
    "--utf8 writes UTF-8 to a caller with ANSI, for hosts that say so on the\n"
    "command line; otherwise text is in the board's code page.\n"
    "--connect PORT connects to the TCP port PORT (1 to 65535) on the\n"
    "loopback, where the host passes the caller on, instead of the drop\n"
    "file's connection.\n"
    "-C DIR (-CDIR, --board DIR, --board=DIR) reads KALENDO.CFG and\n"
    "KALENDO.INI in the board's folder DIR; a relative DROPFILE is read\n"
    "where kaldoor was started. kaldoor writes no file.\n"
    "--help shows this text, --version the version.\n";

constexpr kalendo::OptionSpec kUtf8Option{"--utf8", 0, ""};
constexpr kalendo::OptionSpec kConnectOption{"--connect", 0, "a TCP port"};
// The parser is given this array, and run later asks for values by the same constants, so a new
// option has to be added here as well as queried there.
constexpr kalendo::OptionSpec kOptions[] = {kalendo::kBoardOption, kUtf8Option,
                                            kConnectOption};

// What a caller on a socket reads before the door ends when it cannot
// start: the reason is the operator's, on standard error.
constexpr char kCannotStart[] =
    "\r\nThe calendar cannot start: the board's door is set up wrongly. Back "
    "to the board.\r\n";

// The caller's standard streams, as the session reads and writes them.
class StreamsLine final : public kalendo::DoorLine {
 public:
  // The streams' two special results are translated to the session's own constants; any other
  // value is passed on unchanged.
  int read(int milliseconds) override {
    const int got = streams_.read(milliseconds);
    if (got == kalendo::CallerStreams::kHungUp) return kHungUp;
    if (got == kalendo::CallerStreams::kNothing) return kNothing;
    return got;
  }
  bool write(std::string_view bytes) override { return streams_.write(bytes); }
  std::int64_t now() override { return streams_.now(); }

 private:
  kalendo::CallerStreams streams_;
};

// The caller on a socket: a telnet connection, whose option requests are
// answered and whose data bytes 0xFF are doubled, or the host's raw bytes.
class SocketLine final : public kalendo::DoorLine {
 public:
  // Takes ownership of the socket. `telnet` is true for a handle adopted from the drop file and
  // false for a --connect port, whose bytes pass through unaltered.
  SocketLine(std::unique_ptr<kalendo::CallerSocket> socket, bool telnet)
      : socket_(std::move(socket)), telnet_(telnet) {}

  int read(int milliseconds) override {
    const int got = socket_->read(milliseconds);
    if (got == kalendo::CallerSocket::kHungUp) return kHungUp;
    if (got == kalendo::CallerSocket::kNothing) return kNothing;
    if (telnet_) {
      // The special results are ruled out above, so the cast sees only a received byte. The answer
      // goes straight to socket_, not through this class's write, which would double the 0xFF that
      // starts a telnet command and turn it into data.
      const std::string answer = options_.feed(static_cast<unsigned char>(got));
      // A failed answer is a hang-up, which the next read or write sees.
      if (!answer.empty()) socket_->write(answer);
    }
    return got;
  }
  bool write(std::string_view bytes) override {
    // On a telnet line the bytes 41 FF go out as 41 FF FF; on a raw line they go out as they are.
    return socket_->write(telnet_ ? kalendo::telnetData(bytes)
                                  : std::string(bytes));
  }
  std::int64_t now() override { return socket_->now(); }

 private:
  std::unique_ptr<kalendo::CallerSocket> socket_;
  bool telnet_;
  kalendo::TelnetOptions options_;
};

// The value of --connect as a port; none for anything but 1 to 65535.
std::optional<int> portOf(const std::string& text) {
  int port = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result got = std::from_chars(text.data(), end, port);
  // from_chars skips no blanks and accepts no plus sign. "80x" stops before the end, "" and
  // "99999999999" give an error code, and "0" and "70000" parse but fall outside the range.
  if (got.ec != std::errc() || got.ptr != end || port < 1 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

// Returns the process's exit status: 2 for a drop file or connection that cannot be used, 1 when
// the settings, date, calendar or session fail, and 0 for every end that a completed runDoor
// reports.
int run(int argc, char** argv) {
  // Without this, writing to a caller who has gone could raise SIGPIPE, whose default action kills
  // the process; with it the write fails and returns.
  kalendo::ignoreBrokenPipeSignal();
  kalendo::CommandLine line;
  if (const std::optional<int> status = kalendo::readCommandLine(
          "kaldoor", kUsage, std::string(kUsage) + "\n" + kHelp, kOptions, argc,
          argv, &line)) {
    return *status;
  }
  if (line.operands.empty()) {
    return kalendo::refuseCommandLine("kaldoor", kUsage, "no DROPFILE given");
  }
  if (line.operands.size() > 1) {
    return kalendo::refuseCommandLine(
        "kaldoor", kUsage,
        "more than one DROPFILE (" +
            kalendo::quoteForMessage(line.operands[0]) + " and " +
            kalendo::quoteForMessage(line.operands[1]) + ")");
  }
  // Stays empty without --connect. A bad value is refused here, before the drop file is read or
  // any connection is made.
  std::optional<int> port;
  if (const std::string* value = line.value(kConnectOption)) {
    port = portOf(*value);
    if (!port) {
      return kalendo::refuseCommandLine(
          "kaldoor", kUsage,
          "--connect " + kalendo::quoteForMessage(*value) +
              " is not a TCP port (a number from 1 to 65535)");
    }
  }
  // The drop file is where the host wrote it, before the board's folder is
  // entered.
  const std::string& path = line.operands.front();
  std::string contents;
  std::string error;
  kalendo::DropFile drop;
  // Null means that the caller is on standard input and output; both `refuse` and the choice of
  // line for runDoor rest on this.
  std::unique_ptr<SocketLine> socket;
  // Opens the caller's socket: the port of --connect, or the handle that
  // the drop file names; false, with the reason in `error`, when it cannot.
  const auto openSocket = [&](std::optional<long long> handle) {
    // The port wins over a handle when both are given. With neither, `error` is left alone and the
    // result is false.
    if (port) {
      std::unique_ptr<kalendo::CallerSocket> opened =
          kalendo::CallerSocket::connectLoopback(*port, &error);
      if (opened)
        socket = std::make_unique<SocketLine>(std::move(opened), false);
    } else if (handle) {
      std::unique_ptr<kalendo::CallerSocket> opened =
          kalendo::CallerSocket::adopt(*handle, &error);
      if (!opened) {
        error = kalendo::quoteForMessage(path) + ", line 2: " + error;
      } else {
        socket = std::make_unique<SocketLine>(std::move(opened), true);
      }
    }
    return socket != nullptr;
  };
  // Ends the door before it starts, with a line to a caller on a socket.
  const auto refuse = [&](int status) {
    // Writes nothing when no socket is open, so it can be called at any stage; the status is
    // handed back for the caller to return.
    if (socket) socket->write(kCannotStart);
    return status;
  };
  if (!kalendo::readWholeFile(path, &contents, &error) ||
      !kalendo::parseDropFile(path, contents, &drop, &error)) {
    // Reported before openSocket is tried, because a failed attempt there overwrites `error`. The
    // result of that attempt is not needed: `refuse` looks at `socket` itself.
    kalendo::reportError("kaldoor", error);
    // The caller hears of it where the file still names a socket.
    openSocket(kalendo::namedSocketHandle(path, contents));
    return refuse(2);
  }
  // With --connect the drop file's connection is not used, so a serial comm type is then no
  // obstacle.
  if (!port && drop.connection == kalendo::Connection::kSerial) {
    kalendo::reportError("kaldoor", kalendo::quoteForMessage(path) +
                                        ", line 1: comm type 1 is a serial "
                                        "port, which kaldoor does not drive");
    return 2;
  }
  // The socket is opened before the board's folder and settings are touched, so that later
  // failures can still be told to the caller.
  if ((port || drop.connection == kalendo::Connection::kSocket) &&
      !openSocket(drop.socketHandle)) {
    kalendo::reportError("kaldoor", error);
    return 2;
  }
  if (const std::optional<int> status = kalendo::enterBoardFolder(
          "kaldoor", line.value(kalendo::kBoardOption))) {
    return refuse(*status);
  }
  kalendo::Settings settings;
  if (!kalendo::readSettings(kalendo::kSettingsFileName, &settings, &error)) {
    kalendo::reportError("kaldoor", error);
    return refuse(1);
  }
  // Needs the settings first, since the date is that of the board's time zone.
  const std::chrono::year_month_day clock = kalendo::boardToday(*settings.zone);
  const int year = static_cast<int>(clock.year());
  const int month = static_cast<int>(unsigned(clock.month()));
  const int day = static_cast<int>(unsigned(clock.day()));
  // Has to pass before makeCalendarDate and dayNumber are given these numbers.
  if (!clock.ok() || !kalendo::isCalendarDate(year, month, day)) {
    kalendo::reportError("kaldoor",
                         "the system clock gives no date of the years 1 to "
                         "9999");
    return refuse(1);
  }
  const kalendo::CalendarDate today =
      kalendo::makeCalendarDate(year, month, day);
  std::shared_ptr<const kalendo::OccasionCalendar> calendar;
  std::vector<std::string> errors;
  if (!kalendo::loadOccasionCalendar(settings, &today, &calendar, &errors)) {
    for (const std::string& message : errors) {
      kalendo::reportError("kaldoor", message);
    }
    return refuse(1);
  }
  kalendo::DoorBoard board;
  // The board holds bare pointers to `settings` and to what `calendar` owns, so both must outlive
  // runDoor.
  board.settings = &settings;
  board.calendar = calendar.get();
  board.today = kalendo::dayNumber(year, month, day);
  board.callerName = drop.callerName;
  board.screenDirectory = kalendo::boardScreenDirectory();
  // A plain terminal is tested first, so --utf8 has no effect for a caller without ANSI.
  board.output = drop.terminal == kalendo::CallerTerminal::kPlain
                     ? kalendo::DoorOutput::kPlain
                 : line.has(kUtf8Option) ? kalendo::DoorOutput::kAnsiUtf8
                                         : kalendo::DoorOutput::kAnsi;
  kalendo::DoorLimits limits;
  // Widened before multiplying, so the product is computed in 64 bits: 10 minutes become 600000
  // milliseconds.
  limits.idleMilliseconds =
      static_cast<std::int64_t>(settings.doorIdleMinutes) * 60 * 1000;
  // A drop file that gives no time leaves the limit at its default; 2 seconds become 2000
  // milliseconds.
  if (drop.secondsLeft) limits.leftMilliseconds = *drop.secondsLeft * 1000;
  kalendo::DoorEnd end = kalendo::DoorEnd::kQuit;
  bool ran = false;
  if (socket) {
    ran = kalendo::runDoor(board, limits, *socket, &end, &error);
  } else {
    // Built only when there is no socket, and kept in this block so that its destructor runs
    // before the error report below.
    StreamsLine caller;
    ran = kalendo::runDoor(board, limits, caller, &end, &error);
  }  // the terminal is put back before anything is reported
  if (!ran) {
    kalendo::reportError("kaldoor", error);
    return refuse(1);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  return kalendo::runMain("kaldoor", run, argc, argv);
}

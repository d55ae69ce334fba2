// kaldoor: a door in which the board's callers browse its calendar.
#include <chrono>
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
#include "platform/caller_streams.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/quoting.h"
#include "platform/signals.h"
#include "platform/standard_output.h"

namespace {

constexpr char kUsage[] =
    "usage: kaldoor [-C DIR] [--utf8] DROPFILE | --help | --version";

constexpr char kHelp[] =
    "A door in which the board's callers browse its calendar: the month of\n"
    "today, its occasions and the countdown, as the board's host starts it\n"
    "with the drop file it writes (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF or\n"
    "CHAIN.TXT). The caller is on standard input and output; the drop file\n"
    "gives the caller's terminal (ANSI or plain text) and time left.\n"
    "--utf8 writes UTF-8 to a caller with ANSI, for hosts that say so on the\n"
    "command line; otherwise text is in the board's code page.\n"
    "-C DIR (-CDIR, --board DIR, --board=DIR) reads KALENDO.CFG and\n"
    "KALENDO.INI in the board's folder DIR; a relative DROPFILE is read\n"
    "where kaldoor was started. kaldoor writes no file.\n"
    "--help shows this text, --version the version.\n";

constexpr kalendo::OptionSpec kUtf8Option{"--utf8", 0, ""};
constexpr kalendo::OptionSpec kOptions[] = {kalendo::kBoardOption, kUtf8Option};

// The caller's connection, as the session reads and writes it.
class StreamsLine final : public kalendo::DoorLine {
 public:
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

int run(int argc, char** argv) {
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
  // The drop file is where the host wrote it, before the board's folder is
  // entered.
  const std::string& path = line.operands.front();
  std::string contents;
  std::string error;
  kalendo::DropFile drop;
  if (!kalendo::readWholeFile(path, &contents, &error) ||
      !kalendo::parseDropFile(path, contents, &drop, &error)) {
    kalendo::reportError("kaldoor", error);
    return 2;
  }
  if (drop.connection == kalendo::Connection::kSerial) {
    kalendo::reportError("kaldoor", kalendo::quoteForMessage(path) +
                                        ", line 1: comm type 1 is a serial "
                                        "port, which kaldoor does not drive");
    return 2;
  }
  if (drop.connection == kalendo::Connection::kSocket) {
    kalendo::reportError(
        "kaldoor", kalendo::quoteForMessage(path) + ", line 2: socket handle " +
                       std::to_string(drop.socketHandle) +
                       ": kaldoor reads its caller on standard input and "
                       "output only (a handle of -1)");
    return 2;
  }
  if (const std::optional<int> status = kalendo::enterBoardFolder(
          "kaldoor", line.value(kalendo::kBoardOption))) {
    return *status;
  }
  kalendo::Settings settings;
  if (!kalendo::readSettings(kalendo::kSettingsFileName, &settings, &error)) {
    kalendo::reportError("kaldoor", error);
    return 1;
  }
  const std::chrono::year_month_day clock = kalendo::boardToday(*settings.zone);
  const int year = static_cast<int>(clock.year());
  const int month = static_cast<int>(unsigned(clock.month()));
  const int day = static_cast<int>(unsigned(clock.day()));
  if (!clock.ok() || !kalendo::isCalendarDate(year, month, day)) {
    kalendo::reportError("kaldoor",
                         "the system clock gives no date of the years 1 to "
                         "9999");
    return 1;
  }
  const kalendo::CalendarDate today =
      kalendo::makeCalendarDate(year, month, day);
  std::shared_ptr<const kalendo::OccasionCalendar> calendar;
  std::vector<std::string> errors;
  if (!kalendo::loadOccasionCalendar(settings, &today, &calendar, &errors)) {
    for (const std::string& message : errors) {
      kalendo::reportError("kaldoor", message);
    }
    return 1;
  }
  kalendo::DoorBoard board;
  board.settings = &settings;
  board.calendar = calendar.get();
  board.today = kalendo::dayNumber(year, month, day);
  board.callerName = drop.callerName;
  board.output = drop.terminal == kalendo::CallerTerminal::kPlain
                     ? kalendo::DoorOutput::kPlain
                 : line.has(kUtf8Option) ? kalendo::DoorOutput::kAnsiUtf8
                                         : kalendo::DoorOutput::kAnsi;
  kalendo::DoorLimits limits;
  limits.idleMilliseconds =
      static_cast<std::int64_t>(settings.doorIdleMinutes) * 60 * 1000;
  if (drop.secondsLeft) limits.leftMilliseconds = *drop.secondsLeft * 1000;
  kalendo::DoorEnd end = kalendo::DoorEnd::kQuit;
  bool ran = false;
  {
    StreamsLine caller;
    ran = kalendo::runDoor(board, limits, caller, &end, &error);
  }  // the terminal is put back before anything is reported
  if (!ran) {
    kalendo::reportError("kaldoor", error);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return kalendo::runMain("kaldoor", run, argc, argv);
}

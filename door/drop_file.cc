#include "door/drop_file.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "platform/quoting.h"
#include "text/lines.h"

namespace kalendo {
namespace {

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

// The last part of a path, after its last '/' or '\' (a host on Windows
// writes either).
std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The lines of a drop file, and the messages about them.
class DropLines {
 public:
  DropLines(std::string_view path, std::string_view contents)
      : path_(quoteForMessage(path)), lines_(splitLines(contents)) {}

  std::size_t size() const { return lines_.size(); }
  // Line `number` (from 1), its blanks trimmed.
  std::string_view line(std::size_t number) const {
    return trim(lines_[number - 1]);
  }

  bool fail(std::size_t number, const std::string& reason,
            std::string* error) const {
    *error = path_ + ", line " + std::to_string(number) + ": " + reason;
    return false;
  }
  // At least `count` lines, or a message naming the first one missing.
  bool require(std::size_t count, std::string_view kind,
               std::string* error) const {
    if (lines_.size() >= count) return true;
    return fail(lines_.size() + 1,
                "missing: " + std::string(kind) + " has at least " +
                    std::to_string(count) + " lines, this one " +
                    std::to_string(lines_.size()),
                error);
  }
  // Line `number` as a whole number from `low` to `high`; WWIV writes its
  // seconds with a fraction (3600.000), which `fraction` lets through and
  // drops.
  bool number(std::size_t number, long long low, long long high,
              std::string_view what, long long* value, std::string* error,
              bool fraction = false) const {
    const std::string_view text = line(number);
    const char* end = text.data() + text.size();
    const std::from_chars_result got =
        std::from_chars(text.data(), end, *value);
    bool whole = got.ec == std::errc() && got.ptr == end;
    if (fraction && got.ec == std::errc() && got.ptr != end &&
        *got.ptr == '.') {
      whole = true;
      for (const char* p = got.ptr + 1; p != end; ++p) {
        if (*p < '0' || *p > '9') whole = false;
      }
    }
    if (whole && *value >= low && *value <= high) return true;
    return fail(number,
                quoteForMessage(text) + " is not " + std::string(what) +
                    " (a number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ")",
                error);
  }

 private:
  std::string path_;
  std::vector<std::string_view> lines_;
};

constexpr long long kMostMinutes = 24 * 60 * 366;
constexpr long long kMostNodes = 65535;

// DOOR32.SYS: comm type (0 local, 1 serial, 2 telnet), its handle, baud,
// host name and version, user number, real name, alias, security level,
// minutes left, emulation (0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 all), node.
bool readDoor32(const DropLines& lines, DropFile* drop, std::string* error) {
  if (!lines.require(11, "DOOR32.SYS", error)) return false;
  long long commType = 0, emulation = 0, minutes = 0, node = 0;
  if (!lines.number(1, 0, 2, "a comm type", &commType, error) ||
      !lines.number(2, -1, 0x7FFFFFFF, "a handle", &drop->socketHandle,
                    error) ||
      !lines.number(9, 0, kMostMinutes, "the minutes left", &minutes, error) ||
      !lines.number(10, 0, 4, "an emulation", &emulation, error) ||
      !lines.number(11, 0, kMostNodes, "a node", &node, error)) {
    return false;
  }
  drop->callerName =
      std::string(lines.line(7).empty() ? lines.line(6) : lines.line(7));
  drop->secondsLeft = minutes * 60;
  drop->terminal =
      emulation == 0 ? CallerTerminal::kPlain : CallerTerminal::kAnsi;
  drop->node = static_cast<int>(node);
  // ENiGMA writes comm type 2 with handle -1 for a door on its standard
  // streams; Synchronet writes 0 and -1 for its own.
  if (commType == 1) {
    drop->connection = Connection::kSerial;
  } else if (commType == 2 && drop->socketHandle != -1) {
    drop->connection = Connection::kSocket;
  } else {
    drop->connection = Connection::kStandardStreams;
  }
  return true;
}

// DOOR.SYS: COM port, baud, data bits, node, locked rate, four Y/N toggles,
// full name, location, two phones, password, security level, times on,
// last call, seconds left, minutes left, graphics (GR ANSI, NG none, 7E
// seven-bit), and more that the door does not need.
bool readDoorSys(const DropLines& lines, DropFile* drop, std::string* error) {
  if (!lines.require(20, "DOOR.SYS", error)) return false;
  long long node = 0, seconds = 0;
  if (!lines.number(4, 0, kMostNodes, "a node", &node, error) ||
      !lines.number(18, 0, kMostMinutes * 60, "the seconds left", &seconds,
                    error)) {
    return false;
  }
  const std::string graphics = upperCase(lines.line(20));
  if (graphics != "GR" && graphics != "NG" && graphics != "7E") {
    return lines.fail(20,
                      quoteForMessage(lines.line(20)) +
                          " is not a graphics mode (GR, NG or 7E)",
                      error);
  }
  drop->callerName = std::string(lines.line(10));
  drop->node = static_cast<int>(node);
  drop->secondsLeft = seconds;
  drop->terminal =
      graphics == "GR" ? CallerTerminal::kAnsi : CallerTerminal::kPlain;
  return true;
}

// DORINFOn.DEF: board name, sysop's first and last name, COM port, baud
// line, network, caller's first and last name, location, graphics (0 none,
// 1 ANSI, 2 Avatar, 3 RIP), security level, minutes left.
bool readDorinfo(const DropLines& lines, DropFile* drop, std::string* error) {
  if (!lines.require(12, "DORINFOn.DEF", error)) return false;
  long long graphics = 0, minutes = 0;
  if (!lines.number(10, 0, 3, "a graphics mode", &graphics, error) ||
      !lines.number(12, 0, kMostMinutes, "the minutes left", &minutes, error)) {
    return false;
  }
  drop->callerName = std::string(lines.line(7));
  if (!lines.line(8).empty()) {
    drop->callerName += " " + std::string(lines.line(8));
  }
  drop->secondsLeft = minutes * 60;
  drop->terminal =
      graphics == 0 ? CallerTerminal::kPlain : CallerTerminal::kAnsi;
  return true;
}

// CHAIN.TXT: user number, alias, real name, callsign, age, sex, gold, last
// call, columns, rows, security level, two flags, ANSI (1 or 0), remote
// flag, seconds left, and paths and figures after them. It names no node.
bool readChainTxt(const DropLines& lines, DropFile* drop, std::string* error) {
  if (!lines.require(16, "CHAIN.TXT", error)) return false;
  long long ansi = 0, seconds = 0;
  if (!lines.number(14, 0, 1, "an ANSI flag", &ansi, error) ||
      !lines.number(16, 0, kMostMinutes * 60, "the seconds left", &seconds,
                    error, true)) {
    return false;
  }
  drop->callerName = std::string(lines.line(2));
  drop->secondsLeft = seconds;
  drop->terminal = ansi == 1 ? CallerTerminal::kAnsi : CallerTerminal::kPlain;
  return true;
}

}  // namespace

std::optional<DropFileKind> dropFileKindOf(std::string_view path, int* node) {
  const std::string name = upperCase(baseName(path));
  if (node != nullptr) *node = 1;
  if (name == "DOOR32.SYS") return DropFileKind::kDoor32;
  if (name == "DOOR.SYS") return DropFileKind::kDoorSys;
  if (name == "CHAIN.TXT") return DropFileKind::kChainTxt;
  constexpr std::string_view kDorinfo = "DORINFO";
  if (name.size() == kDorinfo.size() + 5 && name.starts_with(kDorinfo) &&
      name.ends_with(".DEF")) {
    const char n = name[kDorinfo.size()];
    if (n >= '1' && n <= '9') {
      if (node != nullptr) *node = n - '0';
      return DropFileKind::kDorinfo;
    }
    if (n >= 'A' && n <= 'Z') {
      if (node != nullptr) *node = 10 + (n - 'A');
      return DropFileKind::kDorinfo;
    }
  }
  return std::nullopt;
}

std::optional<long long> namedSocketHandle(std::string_view path,
                                           std::string_view contents) {
  if (dropFileKindOf(path) != DropFileKind::kDoor32) return std::nullopt;
  const DropLines lines(path, contents);
  long long commType = 0, handle = -1;
  std::string ignored;
  if (lines.size() < 2 ||
      !lines.number(1, 0, 2, "a comm type", &commType, &ignored) ||
      !lines.number(2, -1, 0x7FFFFFFF, "a handle", &handle, &ignored) ||
      commType != 2 || handle == -1) {
    return std::nullopt;
  }
  return handle;
}

bool parseDropFile(std::string_view path, std::string_view contents,
                   DropFile* dropFile, std::string* error) {
  int node = 1;
  const std::optional<DropFileKind> kind = dropFileKindOf(path, &node);
  if (!kind) {
    *error = quoteForMessage(path) +
             ": not a drop file's name (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF "
             "or CHAIN.TXT)";
    return false;
  }
  if (contents.find('\0') != std::string_view::npos) {
    *error = quoteForMessage(path) + ": holds a NUL byte, not a drop file";
    return false;
  }
  const DropLines lines(path, contents);
  DropFile drop;
  drop.kind = *kind;
  drop.node = node;
  bool read = false;
  switch (*kind) {
    case DropFileKind::kDoor32:
      read = readDoor32(lines, &drop, error);
      break;
    case DropFileKind::kDoorSys:
      read = readDoorSys(lines, &drop, error);
      break;
    case DropFileKind::kDorinfo:
      read = readDorinfo(lines, &drop, error);
      break;
    case DropFileKind::kChainTxt:
      read = readChainTxt(lines, &drop, error);
      break;
  }
  if (!read) return false;
  *dropFile = std::move(drop);
  return true;
}

}  // namespace kalendo

// The drop file a board's host writes before it starts a door: who the
// caller is, how the caller's terminal shows text, how long the caller may
// stay and where the connection is. Four kinds, told apart by name and
// content: DOOR32.SYS, DOOR.SYS, DORINFOn.DEF and WWIV's CHAIN.TXT.
#ifndef KALENDO_DOOR_DROP_FILE_H_
#define KALENDO_DOOR_DROP_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace kalendo {

enum class DropFileKind { kDoor32, kDoorSys, kDorinfo, kChainTxt };

// How the caller's terminal shows text: no escape codes at all, or ANSI.
enum class CallerTerminal { kPlain, kAnsi };

// Where the caller is: standard input and output, a serial port (which the
// door does not drive) or an inherited socket handle.
enum class Connection { kStandardStreams, kSerial, kSocket };

struct DropFile {
  DropFileKind kind = DropFileKind::kDoor32;
  std::string callerName;  // as the host wrote it, its code page's bytes
  CallerTerminal terminal = CallerTerminal::kAnsi;
  // The seconds the caller has left on the board; none when the file says
  // nothing of it.
  std::optional<long long> secondsLeft;
  int node = 1;
  Connection connection = Connection::kStandardStreams;
  long long socketHandle = -1;  // kSocket: the handle the host passed on
};

// The kind of drop file that the name of `path` (its last part, in any
// case) says it is; none for another name. DORINFO1.DEF to DORINFO9.DEF and
// DORINFOA.DEF onwards (node 10 on) are DORINFO files; `node` gives their
// node.
std::optional<DropFileKind> dropFileKindOf(std::string_view path,
                                           int* node = nullptr);

// Reads `contents`, the bytes of the drop file at `path`. False, with
// "PATH, line N: REASON" (or "PATH: REASON") in `error`, for a name that
// is no drop file's, a file too short for its kind or a line that its kind
// does not allow.
bool parseDropFile(std::string_view path, std::string_view contents,
                   DropFile* dropFile, std::string* error);

// The socket handle that a DOOR32.SYS names on its first two lines (comm
// type 2 and a handle other than -1), whatever its other lines hold, so
// that a door can tell the caller why it ends when the rest of the file is
// broken; none for any other file.
std::optional<long long> namedSocketHandle(std::string_view path,
                                           std::string_view contents);

}  // namespace kalendo

#endif  // KALENDO_DOOR_DROP_FILE_H_

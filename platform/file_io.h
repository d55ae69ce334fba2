// File reads that never wait on a FIFO or a device, and safe whole-file
// replacement. A replaced file is, where the system lets it be, always either
// its complete old content or its complete new content: the new content goes
// to a temporary file beside it, is flushed to disk and is renamed over the
// old one. Where a rename cannot do the job (see replaceFile) the file is
// updated in place instead.
#ifndef KALENDO_PLATFORM_FILE_IO_H_
#define KALENDO_PLATFORM_FILE_IO_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalendo {

// A file open for reading a piece at a time. Opening never waits: a FIFO
// that no one writes to reads as empty.
class InputFile {
 public:
  enum class Accept {
    kRegularFiles,  // anything else is refused
    kStreams,       // also FIFOs and character devices (read as they come)
  };

  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens `path` for reading. False, with the reason in `error` ("cannot
  // open \"PATH\": REASON", or "cannot read \"PATH\": a FIFO, not a regular
  // file"), when it cannot be opened or is of a kind not accepted; a
  // directory never is.
  bool open(const std::string& path, Accept accept, std::string* error);

  // Reads up to `size` bytes into `buffer`: the number read, 0 at the end of
  // the file, -1 with the reason in `error` on a read error.
  std::ptrdiff_t read(char* buffer, std::size_t size, std::string* error);

  // Reads on to the end of the file, appending what it reads to `contents`;
  // stops early, still true, once `contents` holds more than `stopPast`
  // bytes. False, with the reason in `error`, on a read error.
  bool readRest(std::string* contents, std::string* error,
                std::size_t stopPast = SIZE_MAX);

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
};

// Reads the whole regular file at `path` into `contents`. False, with the
// reason in `error`, when it cannot be opened or read or is not a regular
// file.
bool readWholeFile(const std::string& path, std::string* contents,
                   std::string* error);

// What a look-up of `path` finds, following symbolic links.
enum class PathKind {
  kNothing,      // no such file, or a name on the way that is no folder
  kRegularFile,  // `size` is its length in bytes
  kOther,        // a folder, a FIFO, a device, a socket
};

// Looks `path` up without opening it, so that nothing waits on a FIFO. False,
// with the system's reason in `reason` ("Permission denied"), when the path
// cannot be looked up.
bool lookUpPath(const std::string& path, PathKind* kind, std::uint64_t* size,
                std::string* reason);

// Looks `path` up as lookUpPath does, before it is read (opening a FIFO
// would wait for a writer). True for a regular file and for nothing there,
// as `kind` then says. False, with "WHAT: REASON" in `error`, when the path
// cannot be looked up or names something else than a regular file.
bool lookUpFileToRead(const std::string& path, std::string_view what,
                      PathKind* kind, std::uint64_t* size, std::string* error);

// True when there is nothing at `path`: no such file, or a symbolic link to
// nothing. False when something is there, readable or not, and when the path
// cannot be looked up for another reason (which reading it will then report).
bool isMissing(const std::string& path);

// True when something is at `path` (through a symbolic link, at its
// target). False when nothing is there and when the path cannot be looked
// up: the opposite of isMissing only where a look-up gives an answer.
bool isPresent(const std::string& path);

// True when `path` is a regular file (or a link to one) that can be opened
// for reading. Never waits: a FIFO or a device is simply not one.
bool isReadableFile(const std::string& path);

// Adds `bytes` at the end of the file at `path`, made (permissions 0666 less
// the umask) when it is not there, never truncated. The bytes go in one
// write to a file opened for appending, so that two programs appending at
// once each add their bytes whole, never within the other's. False, with
// "cannot write PATH: REASON" in `error`, when the file cannot be opened or
// written whole.
bool appendToFile(const std::string& path, std::string_view bytes,
                  std::string* error);

// A line of a text file as this system's editors save it, in the form the
// programs hold paths (UTF-8 where the system's names are text). On POSIX
// its bytes as they are, since a name there is bytes. On Windows a line that
// is not well-formed UTF-8 is read in the ANSI code page (what Notepad saves
// as "ANSI"), so that C:\Büro\ names that folder; a UTF-8 line stays as it is.
std::string fromSystemText(std::string_view line);

// A line of an operator's text file that is not UTF-8, read in the system's
// ANSI code page, in UTF-8: what fromSystemText makes of it on Windows.
// Nothing on POSIX, which has no such code page for text.
std::optional<std::string> fromAnsiCodePage(std::string_view line);

// The character that separates folders in a path on this system, the one
// messages suggest.
char directorySeparator();

// True for every character that this system takes as the separator after a
// folder's name: '/' on POSIX; '\\' and '/' on Windows.
bool isDirectorySeparator(char c);

// True when `path` names a folder (or a link to one). An empty path is the
// current folder.
bool isDirectory(const std::string& path);

// The folder that `path` lies in, as a path: "." when it names none.
std::string parentDirectory(const std::string& path);

// Makes the folder `path` the working folder, in which relative paths are
// read from then on. False, with the reason in `error` and the working
// folder unchanged, when it is missing, is not a folder, or cannot be
// entered or listed.
bool enterDirectory(const std::string& path, std::string* error);

// The working folder's path; empty when the system cannot give it (the
// folder was removed, or its path is too long).
std::string currentDirectory();

// What a look at a path as a folder to list finds.
enum class FolderLook {
  kListable,
  kMissing,     // nothing there, or a name on the way that is no folder
  kNotAFolder,  // a file, a FIFO, a device
  kUnlistable,  // a folder (or a path) that this run may not read
};

// Looks at `path` as a folder whose names are to be listed, following
// symbolic links; an empty path is the current folder. With kUnlistable the
// system's reason ("Permission denied") is in `reason`.
FolderLook lookAtFolder(const std::string& path, std::string* reason);

// The names in the folder `path` (an empty path is the current folder),
// "." and ".." left out, in no particular order. Empty when it cannot be
// listed.
std::vector<std::string> folderNames(const std::string& path);

// True when the paths `first` and `second` lead to one file: both exist and
// are one file (through links, "..", hard links or other spellings), or
// neither exists yet and both, their symbolic links followed to the name
// they would be written at, name the same name in one folder.
bool isSameFile(const std::string& first, const std::string& second);

// What tells one file from every other, whatever name leads to it.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at `path`, links followed; none when nothing is
// there or it cannot be looked up. `names`, when given, gets the number of
// its hard links (1 for a file of one name).
std::optional<FileIdentity> identifyFile(const std::string& path,
                                         std::uint64_t* names = nullptr);

// The names in the folder `path` that are symbolic links, or may be (where
// the file system does not say without a look at each), in no particular
// order. Empty when it cannot be listed.
std::vector<std::string> folderLinks(const std::string& path);

// The name that the file `path` is written at has in the folder `folder`
// (empty: the current folder): its last name, after its symbolic links are
// followed, when the folder it lies in is `folder` by identity ("..", "./",
// doubled separators and links on the way count as the folder). Empty when
// it lies elsewhere or either folder cannot be looked up.
std::string nameInFolder(const std::string& path, const std::string& folder);

// The name at which a write of `path` lands: `path` with its symbolic
// links followed to the name they lead to, which need not exist yet.
std::string writtenName(const std::string& path);

// The path of the running program's own file; empty when the system does
// not say.
std::string runningProgramPath();

// The longest name a folder's entry may have, in bytes: the limit of the
// systems' usual file systems (255 bytes, or on Windows 255 UTF-16 units,
// which a name of 255 bytes never exceeds).
inline constexpr std::size_t kLongestFileName = 255;

// The name of the temporary file beside `name` (a name in a folder, no
// folder in it) while that is replaced: a dot, the name, ".kalendo-" and
// `suffix`, with the name cut (at a character's start) so that the whole
// stays within kLongestFileName bytes.
std::string temporaryFileName(std::string_view name, std::string_view suffix);

// Replaces the file at `path` by `contents`. A file that is a symbolic link
// has its target replaced, and an existing file keeps its permission bits,
// its group and its owner (see below). False, with the reason in `error`, on
// any failure; except where noted below, the file at `path` is then as it
// was and no temporary file is left.
//
// Anything but a regular file or a missing one (a FIFO, a device, a socket,
// a directory) is refused and left alone. The file is updated in place
// rather than replaced when it has other hard links, when its folder is not
// writable or the temporary file's path is too long for the system, when it
// cannot be renamed over (a file mounted on its own), and when the run cannot
// give a new file both its owner and its group. An update in place first makes
// sure the disk has room for the new content, but a failure after that can
// leave the file incomplete; `error` then says so. When a new file can keep
// neither the owner and group nor the reading rights that the old one gave,
// and the file cannot be updated in place, nothing is changed.
bool replaceFile(const std::string& path, std::string_view contents,
                 std::string* error);

// Replaces the file at `destination` by a byte-for-byte copy of the regular
// file `source`, in the same way as replaceFile.
bool replaceFileWithCopy(const std::string& destination,
                         const std::string& source, std::string* error);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_FILE_IO_H_

// File reads and safe replacement on Windows. Paths are UTF-8 here and UTF-16
// at the calls; files are opened in binary mode, so no byte is added or
// dropped. The descriptors of the FileCalls seam are the C library's, each
// over a handle from CreateFileW; failures leave the Windows error code for
// GetLastError.
// rand_s, the system's random source, is declared only on request.
#define _CRT_RAND_S
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/file_calls.h"
#include "platform/file_io.h"
#include "platform/quoting.h"
#include "platform/utf16_windows.h"
#include "text/utf8.h"

namespace kalendo {
namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// A descriptor for `handle`, which it then owns; -1 (and the handle closed)
// when the C library has none to give.
int descriptorFor(HANDLE handle, int flags) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  }
  return fd;
}

// Windows calls take at most a DWORD of bytes at a time.
DWORD chunk(std::size_t size) {
  return size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
}

}  // namespace

int FileCalls::createExclusive(const char* path) {
  // CREATE_NEW refuses any existing name, a link included. No sharing while
  // it is written: nobody reads half a screen.
  const HANDLE handle =
      CreateFileW(toUtf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  return descriptorFor(handle, _O_WRONLY | _O_BINARY);
}

std::ptrdiff_t FileCalls::read(int fd, char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(handleOf(fd), buffer, chunk(size), &got, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t FileCalls::write(int fd, const char* data, std::size_t size) {
  DWORD written = 0;
  if (!WriteFile(handleOf(fd), data, chunk(size), &written, nullptr)) {
    return -1;
  }
  return static_cast<std::ptrdiff_t>(written);
}

int FileCalls::sync(int fd) { return FlushFileBuffers(handleOf(fd)) ? 0 : -1; }

int FileCalls::close(int fd) {
  // _close closes the handle too, and keeps the Windows error code of a
  // failed close (a delayed write error on a network disk) in _doserrno.
  if (_close(fd) == 0) return 0;
  SetLastError(static_cast<DWORD>(_doserrno));
  return -1;
}

int FileCalls::rename(const char* from, const char* to) {
  return MoveFileExW(toUtf16(from).c_str(), toUtf16(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : -1;
}

int FileCalls::openForUpdate(const char* path) {
  // Shared with anyone who has the file open (a board showing it), and never
  // through a symbolic link; the caller checks what it opened.
  const HANDLE handle = CreateFileW(
      toUtf16(path).c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
      nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  return descriptorFor(handle, _O_RDWR | _O_BINARY);
}

namespace {

// Sets the end of the file at `size`, leaving the file position there.
bool setSize(HANDLE handle, std::size_t size) {
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) &&
         SetEndOfFile(handle);
}

}  // namespace

int FileCalls::allocate(int fd, std::size_t size) {
  // Growing the file to its new size claims the room on the disk; a file
  // that is already as large has it.
  LARGE_INTEGER current;
  if (!GetFileSizeEx(handleOf(fd), &current)) return -1;
  if (static_cast<std::size_t>(current.QuadPart) >= size) return 0;
  return setSize(handleOf(fd), size) ? 0 : -1;
}

int FileCalls::truncate(int fd, std::size_t size) {
  return setSize(handleOf(fd), size) ? 0 : -1;
}

int FileCalls::openDirectory(const char*) {
  // Windows opens no folder to flush a rename: MOVEFILE_WRITE_THROUGH makes
  // the rename itself durable, so this layer never calls it.
  SetLastError(ERROR_NOT_SUPPORTED);
  return -1;
}

namespace {

std::string describe(std::string_view what, const std::string& path,
                     std::string_view reason) {
  std::string out(what);
  out += ' ';
  // Paths come from a configuration file that may hold anything.
  out += quoteForMessage(path);
  out += ": ";
  out += reason;
  return out;
}

std::string describe(std::string_view what, const std::string& path,
                     DWORD errorCode) {
  return describe(what, path, windowsErrorText(errorCode));
}

// Windows names a directory where a file was expected only as "access is
// denied" (and some versions have no text for the code that means it), so
// the reason is put in words of our own.
constexpr std::string_view kIsADirectory = "Is a directory";

// Why `path` cannot reach the system whole, or 0. A name with a NUL byte in
// it would be cut at the NUL and name some other file; one of MAX_PATH (260)
// UTF-16 units or more is past what Windows takes from a program that has
// not opted into long paths, and it says so here rather than with a reason
// that hides the cause.
DWORD pathProblem(const std::string& path) {
  if (path.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
  if (toUtf16(path).size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  return 0;
}

bool isSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// The part of `path` up to and including its last separator ("C:\BBS\",
// "C:", or nothing for a name in the current directory).
std::string directoryPartOf(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && !isSeparator(path[end - 1])) --end;
  return path.substr(0, end);
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const std::ptrdiff_t written = fileCalls().write(fd, data, size);
    if (written < 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Six characters for a temporary name, from the system's random source.
// Unpredictable, so that nobody can place something at the name beforehand;
// exclusive creation makes it safe even when they do.
std::string randomSuffix() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned counter = 0;
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    unsigned int value;
    if (rand_s(&value) != 0) {
      value = static_cast<unsigned>(GetTickCount()) * 2654435761u ^
              GetCurrentProcessId() << 8 ^ ++counter;
    }
    suffix += kAlphabet[value % 62];
  }
  return suffix;
}

// A temporary file beside the file it will replace, named after it so that
// an operator who finds one left by a crash knows whose it is. Removed unless
// it has been renamed into place.
constexpr int kRenameAttempts = 50;

// The rename was refused because of who holds the file, not what it is.
bool isRefusal(DWORD reason) {
  return reason == ERROR_ACCESS_DENIED || reason == ERROR_SHARING_VIOLATION;
}

bool seekToStart(int fd) {
  const LARGE_INTEGER start = {};
  return SetFilePointerEx(handleOf(fd), start, nullptr, FILE_BEGIN);
}

// A temporary file beside the file it will replace, named after it so that
// an operator who finds one left by a crash knows whose it is. Removed unless
// it has been renamed into place.
class TemporaryFile {
 public:
  ~TemporaryFile() {
    const DWORD savedError = GetLastError();  // the caller reports it
    if (fd_ >= 0) _close(fd_);
    if (!path_.empty() && !renamed_) DeleteFileW(toUtf16(path_).c_str());
    SetLastError(savedError);
  }

  // Creates the file exclusively under an unpredictable name, trying other
  // names while one is taken.
  bool create(const std::string& target) {
    const std::string directory = directoryPartOf(target);
    const std::string base = target.substr(directory.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name =
          directory + temporaryFileName(base, randomSuffix());
      fd_ = fileCalls().createExclusive(name.c_str());
      if (fd_ >= 0) {
        path_ = name;
        return true;
      }
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        return false;
      }
    }
    return false;
  }

  int fd() const { return fd_; }

  // Flushes the content to disk and closes the file.
  bool finish() {
    const bool synced = fileCalls().sync(fd_) == 0;
    const DWORD savedError = GetLastError();
    const bool closed = fileCalls().close(fd_) == 0;
    fd_ = -1;
    if (!synced) SetLastError(savedError);
    return synced && closed;
  }

  // Windows refuses to rename over a file that someone holds open without
  // sharing its deletion, as a C library's fopen opens it: a board showing
  // the screen to a caller. Such a reader is done in a moment, so a refused
  // rename is tried again for a second before it counts as a failure.
  // MOVEFILE_WRITE_THROUGH returns once the rename is on the disk.
  bool renameTo(const std::string& target) {
    for (int attempt = 0;; ++attempt) {
      if (fileCalls().rename(path_.c_str(), target.c_str()) == 0) break;
      const DWORD reason = GetLastError();
      if (!isRefusal(reason) || attempt == kRenameAttempts) return false;
      Sleep(20);
      SetLastError(reason);
    }
    renamed_ = true;
    return true;
  }

 private:
  int fd_ = -1;
  std::string path_;
  bool renamed_ = false;
};

// Clears the read-only attribute of `path` for its lifetime, if it is set,
// and sets it again afterwards.
class ReadOnlyLifted {
 public:
  explicit ReadOnlyLifted(const std::string& path) : path_(toUtf16(path)) {
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
      lifted_ = SetFileAttributesW(path_.c_str(),
                                   attributes & ~FILE_ATTRIBUTE_READONLY);
      attributes_ = attributes;
    }
  }
  ~ReadOnlyLifted() {
    if (!lifted_) return;
    const DWORD savedError = GetLastError();  // the caller reports it
    SetFileAttributesW(path_.c_str(), attributes_);
    SetLastError(savedError);
  }
  ReadOnlyLifted(const ReadOnlyLifted&) = delete;
  ReadOnlyLifted& operator=(const ReadOnlyLifted&) = delete;

 private:
  std::wstring path_;
  DWORD attributes_ = 0;
  bool lifted_ = false;
};

// The reason given when the file cannot be opened to be written in place
// because another program holds it open without sharing its writing (a board
// showing it to a caller): the system's own texts for that and for the
// refused rename before it ("Access is denied") do not say which file is
// busy or why.
constexpr std::string_view kInUse =
    "the file is in use by another program (the board may be showing it); "
    "try again once it is closed";

bool isHeldByAnother(DWORD reason) {
  return reason == ERROR_SHARING_VIOLATION || reason == ERROR_LOCK_VIOLATION;
}

// Ends the report of a failure after an update in place has begun.
constexpr char kIncomplete[] =
    " (it was being updated in place and may be incomplete)";

// Writes the new content into the existing file `path` itself, which keeps
// it the same file, open where the board has it open and under all its
// names. `size` is the content's expected size, for which room is made
// before any old byte is touched. `openFailure`, when not empty, is the
// report should the file not open.
bool updateInPlace(const std::string& path, std::size_t size,
                   const std::function<bool(int)>& fill,
                   const std::string& openFailure, std::string* error) {
  // A read-only file is opened for writing with the attribute cleared for
  // the while, and keeps it: on POSIX a file's permission bits do not stop
  // its replacement either.
  const ReadOnlyLifted lifted(path);
  const int fd = fileCalls().openForUpdate(path.c_str());
  if (fd < 0) {
    const DWORD reason = GetLastError();
    if (isHeldByAnother(reason)) {
      *error = describe("cannot replace", path, kInUse);
    } else {
      *error = openFailure.empty() ? describe("cannot write", path, reason)
                                   : openFailure;
    }
    return false;
  }
  if (GetFileType(handleOf(fd)) != FILE_TYPE_DISK) {
    // Something else took the name between the look and the open.
    *error = describe("cannot write", path, ERROR_FILE_INVALID);
    _close(fd);
    return false;
  }
  if (fileCalls().allocate(fd, size) != 0) {
    *error = describe("cannot write", path, GetLastError());
    _close(fd);
    return false;
  }
  bool ok = seekToStart(fd) && fill(fd);
  if (ok) {
    LARGE_INTEGER end;
    const LARGE_INTEGER here = {};
    ok = SetFilePointerEx(handleOf(fd), here, &end, FILE_CURRENT) &&
         fileCalls().truncate(fd, static_cast<std::size_t>(end.QuadPart)) == 0;
  }
  ok = ok && fileCalls().sync(fd) == 0;
  const DWORD savedError = GetLastError();
  const bool closed = fileCalls().close(fd) == 0;
  if (!ok || !closed) {
    *error = describe("cannot write", path, ok ? GetLastError() : savedError) +
             kIncomplete;
    return false;
  }
  return true;
}

// The number of names the existing file `path` has; 1 when it cannot tell.
DWORD linkCount(const std::string& path) {
  const HANDLE handle =
      CreateFileW(toUtf16(path).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 1;
  BY_HANDLE_FILE_INFORMATION information;
  const DWORD links = GetFileInformationByHandle(handle, &information)
                          ? information.nNumberOfLinks
                          : 1;
  CloseHandle(handle);
  return links;
}

// Replaces `path` by what `fill` writes, from its start, to a descriptor;
// `size` bytes are expected. `fill` returns false with the Windows error
// code set when it fails, and may be called a second time when the rename
// turns out not to do the job.
bool replaceWith(const std::string& path, std::size_t size,
                 const std::function<bool(int)>& fill, std::string* error) {
  const DWORD problem = path.empty() ? ERROR_PATH_NOT_FOUND : pathProblem(path);
  if (problem != 0) {
    *error = describe("cannot replace", path, problem);
    return false;
  }
  const DWORD attributes = GetFileAttributesW(toUtf16(path).c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    // A missing file is created; a missing parent is reported when the
    // temporary file cannot be made. Anything else stops here, before
    // anything is written.
    const DWORD reason = GetLastError();
    if (reason != ERROR_FILE_NOT_FOUND && reason != ERROR_PATH_NOT_FOUND) {
      *error = describe("cannot replace", path, reason);
      return false;
    }
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    *error = describe("cannot replace", path, kIsADirectory);
    return false;
  }
  // Every name of a file with several links must show the new content.
  if (exists && linkCount(path) > 1) {
    return updateInPlace(path, size, fill, "", error);
  }
  TemporaryFile temporary;
  if (!temporary.create(path)) {
    const DWORD reason = GetLastError();
    *error = describe("cannot create a file beside", path, reason);
    // A folder that we may not write in: the file itself may still take it.
    if (exists && reason == ERROR_ACCESS_DENIED) {
      return updateInPlace(path, size, fill, *error, error);
    }
    return false;
  }
  if (!fill(temporary.fd()) || !temporary.finish()) {
    *error = describe("cannot write", path, GetLastError());
    return false;
  }
  if (temporary.renameTo(path)) return true;
  const DWORD reason = GetLastError();
  *error = describe("cannot replace", path, reason);
  // Still held by someone (or read-only), the existing file may yet take the
  // new content in place.
  if (exists && isRefusal(reason)) {
    return updateInPlace(path, size, fill, *error, error);
  }
  return false;
}

// Opens `path` for reading, shared with anyone who has it open (a board
// reading the screen it shows), and refuses what `accept` does not take.
// Gives the descriptor, or -1 with the reason in `error`.
int openForReading(const std::string& path, InputFile::Accept accept,
                   std::string* error) {
  if (const DWORD problem = pathProblem(path); problem != 0) {
    *error = describe("cannot open", path, problem);
    return -1;
  }
  const HANDLE handle =
      CreateFileW(toUtf16(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD reason = GetLastError();
    // As on POSIX, where a directory opens and cannot be read.
    *error = isDirectory(path) ? describe("cannot read", path, kIsADirectory)
                               : describe("cannot open", path, reason);
    return -1;
  }
  const DWORD type = GetFileType(handle);
  if (type != FILE_TYPE_DISK && accept != InputFile::Accept::kStreams) {
    CloseHandle(handle);
    *error = describe("cannot read", path,
                      type == FILE_TYPE_PIPE
                          ? std::string_view("a pipe, not a regular file")
                          : std::string_view("a device, not a regular file"));
    return -1;
  }
  const int fd = descriptorFor(handle, _O_RDONLY | _O_BINARY);
  if (fd < 0) *error = describe("cannot open", path, GetLastError());
  return fd;
}

}  // namespace

InputFile::~InputFile() {
  if (handle_ >= 0) _close(static_cast<int>(handle_));
}

bool InputFile::open(const std::string& path, Accept accept,
                     std::string* error) {
  if (handle_ >= 0) _close(static_cast<int>(handle_));
  path_ = path;
  handle_ = openForReading(path, accept, error);
  return handle_ >= 0;
}

std::ptrdiff_t InputFile::read(char* buffer, std::size_t size,
                               std::string* error) {
  DWORD got = 0;
  if (!ReadFile(handleOf(static_cast<int>(handle_)), buffer, chunk(size), &got,
                nullptr)) {
    const DWORD reason = GetLastError();
    // The end of a pipe whose writer has gone.
    if (reason == ERROR_BROKEN_PIPE) return 0;
    *error = describe("cannot read", path_, reason);
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool lookUpPath(const std::string& path, PathKind* kind, std::uint64_t* size,
                std::string* reason) {
  if (const DWORD problem = pathProblem(path)) {
    *reason = windowsErrorText(problem);
    return false;
  }
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(toUtf16(path).c_str(), GetFileExInfoStandard,
                            &data)) {
    // A missing folder on the way is as missing as the file, as on POSIX.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      *kind = PathKind::kNothing;
      return true;
    }
    *reason = windowsErrorText(error);
    return false;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    *kind = PathKind::kOther;
    return true;
  }
  *kind = PathKind::kRegularFile;
  *size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
          data.nFileSizeLow;
  return true;
}

bool isMissing(const std::string& path) {
  if (path.empty()) return true;
  if (pathProblem(path) != 0) return false;
  if (GetFileAttributesW(toUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  // A missing folder on the way is as missing as the file, as on POSIX.
  const DWORD reason = GetLastError();
  return reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND;
}

bool isPresent(const std::string& path) {
  if (pathProblem(path) != 0) return false;
  return GetFileAttributesW(toUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isReadableFile(const std::string& path) {
  if (pathProblem(path) != 0 || isDirectory(path)) return false;
  std::string ignored;
  const int fd =
      openForReading(path, InputFile::Accept::kRegularFiles, &ignored);
  if (fd < 0) return false;
  _close(fd);
  return true;
}

bool appendToFile(const std::string& path, std::string_view bytes,
                  std::string* error) {
  if (const DWORD problem = pathProblem(path)) {
    *error = describe("cannot write", path, problem);
    return false;
  }
  // FILE_APPEND_DATA alone: every write goes to the end of the file as it
  // is then, whoever else appends meanwhile.
  const HANDLE file =
      CreateFileW(toUtf16(path).c_str(), FILE_APPEND_DATA,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = describe("cannot write", path, GetLastError());
    return false;
  }
  DWORD written = 0;
  const BOOL wrote = WriteFile(
      file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  const DWORD reason = wrote ? ERROR_DISK_FULL : GetLastError();
  CloseHandle(file);
  if (!wrote || written != bytes.size()) {
    *error = describe("cannot write", path, reason);
    return false;
  }
  return true;
}

std::string fromSystemText(std::string_view line) {
  if (line.empty() || isUtf8(line)) return std::string(line);
  return *fromAnsiCodePage(line);
}

std::optional<std::string> fromAnsiCodePage(std::string_view line) {
  const int size = static_cast<int>(line.size());
  const int length =
      MultiByteToWideChar(CP_ACP, 0, line.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, line.data(), size, wide.data(), length);
  return toUtf8(wide);
}

char directorySeparator() { return '\\'; }

bool isDirectorySeparator(char c) { return c == '\\' || c == '/'; }

bool isDirectory(const std::string& path) {
  if (path.empty()) return true;
  if (pathProblem(path) != 0) return false;
  const DWORD attributes = GetFileAttributesW(toUtf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string parentDirectory(const std::string& path) {
  std::string directory = directoryPartOf(path);
  if (directory.empty()) return ".";
  // "C:\BBS\" gives "C:\BBS"; a root ("\", "C:\") and a bare drive
  // ("C:") stay as they are.
  if (directory.size() > 1 && directory.back() != ':' &&
      directory[directory.size() - 2] != ':') {
    directory.pop_back();
  }
  return directory;
}

FolderLook lookAtFolder(const std::string& path, std::string* reason) {
  const std::string folder = path.empty() ? "." : path;
  if (const DWORD problem = pathProblem(folder)) {
    *reason = windowsErrorText(problem);
    return FolderLook::kUnlistable;
  }
  const DWORD attributes = GetFileAttributesW(toUtf16(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      // "notes.txt\" names a file as a folder; "notes.txt\screens\" names
      // nothing.
      std::string bare = folder;
      while (bare.size() > 1 && isSeparator(bare.back()) &&
             bare[bare.size() - 2] != ':') {
        bare.pop_back();
      }
      const DWORD found = GetFileAttributesW(toUtf16(bare).c_str());
      return found != INVALID_FILE_ATTRIBUTES &&
                     !(found & FILE_ATTRIBUTE_DIRECTORY)
                 ? FolderLook::kNotAFolder
                 : FolderLook::kMissing;
    }
    *reason = windowsErrorText(error);
    return FolderLook::kUnlistable;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FolderLook::kNotAFolder;
  // Listed under the name that Windows looked up: it drops the blanks at the
  // end of a path, but not before a separator added after them.
  std::string pattern = folder;
  while (pattern.size() > 1 && pattern.back() == ' ') pattern.pop_back();
  if (!isSeparator(pattern.back())) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(toUtf16(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // An empty root folder has not even "." to give.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return FolderLook::kListable;
    *reason = windowsErrorText(error);
    return FolderLook::kUnlistable;
  }
  FindClose(search);
  return FolderLook::kListable;
}

std::vector<std::string> folderNames(const std::string& path) {
  std::vector<std::string> names;
  if (pathProblem(path) != 0) return names;
  std::wstring pattern = toUtf16(path.empty() ? "." : path);
  if (!isSeparator(static_cast<char>(pattern.back()))) pattern += L'\\';
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW((pattern + L"*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(toUtf8(name));
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
  return names;
}

namespace {

// The volume and index that tell one file from every other, for a file or
// a folder that can be opened.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  if (path.empty() || pathProblem(path) != 0) return false;
  const HANDLE file =
      CreateFileW(toUtf16(path).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, info) != 0;
  CloseHandle(file);
  return known;
}

bool sameIdentity(const BY_HANDLE_FILE_INFORMATION& one,
                  const BY_HANDLE_FILE_INFORMATION& other) {
  return one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
         one.nFileIndexHigh == other.nFileIndexHigh &&
         one.nFileIndexLow == other.nFileIndexLow;
}

}  // namespace

bool isSameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  BY_HANDLE_FILE_INFORMATION one, other;
  const bool firstThere = fileIdentity(first, &one);
  const bool secondThere = fileIdentity(second, &other);
  if (firstThere || secondThere) {
    return firstThere && secondThere && sameIdentity(one, other);
  }
  // Neither is there yet: one name (in any case, as Windows compares
  // names) in one folder is one file to be.
  const std::string firstFolder = directoryPartOf(first);
  const std::string secondFolder = directoryPartOf(second);
  const std::wstring firstName = toUtf16(first.substr(firstFolder.size()));
  const std::wstring secondName = toUtf16(second.substr(secondFolder.size()));
  return !firstName.empty() &&
         CompareStringOrdinal(
             firstName.data(), static_cast<int>(firstName.size()),
             secondName.data(), static_cast<int>(secondName.size()),
             TRUE) == CSTR_EQUAL &&
         fileIdentity(firstFolder.empty() ? "." : firstFolder, &one) &&
         fileIdentity(secondFolder.empty() ? "." : secondFolder, &other) &&
         sameIdentity(one, other);
}

std::optional<FileIdentity> identifyFile(const std::string& path,
                                         std::uint64_t* names) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!fileIdentity(path, &info)) return {};
  if (names != nullptr) *names = info.nNumberOfLinks;
  return FileIdentity{
      info.dwVolumeSerialNumber,
      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::vector<std::string> folderLinks(const std::string& path) {
  std::vector<std::string> names;
  if (pathProblem(path) != 0) return names;
  std::wstring pattern = toUtf16(path.empty() ? "." : path);
  if (!isSeparator(static_cast<char>(pattern.back()))) pattern += L'\\';
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW((pattern + L"*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return names;
  do {
    // Symbolic links and junctions are reparse points.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      names.push_back(toUtf8(found.cFileName));
    }
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
  return names;
}

std::string nameInFolder(const std::string& path, const std::string& folder) {
  const std::string pathFolder = directoryPartOf(path);
  BY_HANDLE_FILE_INFORMATION one, other;
  if (!fileIdentity(pathFolder.empty() ? "." : pathFolder, &one) ||
      !fileIdentity(folder.empty() ? "." : folder, &other) ||
      !sameIdentity(one, other)) {
    return {};
  }
  return path.substr(pathFolder.size());
}

// A file is replaced at the name given: a link there is replaced itself.
std::string writtenName(const std::string& path) { return path; }

std::string runningProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(),
                                            static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return toUtf8(path);
    }
    path.resize(path.size() * 2);  // cut short: try a longer buffer
  }
}

std::string currentDirectory() {
  std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
  const DWORD length =
      GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
  if (length == 0 || length >= path.size()) return "";
  path.resize(length);
  return toUtf8(path);
}

bool enterDirectory(const std::string& path, std::string* error) {
  if (path.empty()) {
    *error = describe("cannot enter the folder", path, ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (const DWORD problem = pathProblem(path); problem != 0) {
    *error = describe("cannot enter the folder", path, problem);
    return false;
  }
  const std::wstring wide = toUtf16(path);
  // Listed before it is entered, so that a folder that can be entered but
  // not read leaves the working folder where it was.
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW((wide + L"\\*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) {
    *error = describe("cannot list the folder", path, GetLastError());
    return false;
  }
  FindClose(listing);
  if (!SetCurrentDirectoryW(wide.c_str())) {
    *error = describe("cannot enter the folder", path, GetLastError());
    return false;
  }
  return true;
}

bool replaceFile(const std::string& path, std::string_view contents,
                 std::string* error) {
  return replaceWith(
      path, contents.size(),
      [contents](int fd) {
        return writeAll(fd, contents.data(), contents.size());
      },
      error);
}

bool replaceFileWithCopy(const std::string& destination,
                         const std::string& source, std::string* error) {
  const int in =
      openForReading(source, InputFile::Accept::kRegularFiles, error);
  if (in < 0) return false;
  LARGE_INTEGER sourceSize;
  const std::size_t size = GetFileSizeEx(handleOf(in), &sourceSize)
                               ? static_cast<std::size_t>(sourceSize.QuadPart)
                               : 0;
  bool readFailed = false;
  DWORD readError = 0;
  const bool copied = replaceWith(
      destination, size,
      [&](int out) {
        if (!seekToStart(in)) return false;
        char buffer[65536];
        for (;;) {
          const std::ptrdiff_t got =
              fileCalls().read(in, buffer, sizeof buffer);
          if (got < 0) {
            readFailed = true;
            readError = GetLastError();
            return false;
          }
          if (got == 0) return true;
          if (!writeAll(out, buffer, static_cast<std::size_t>(got))) {
            return false;
          }
        }
      },
      error);
  _close(in);
  if (readFailed) {
    // Keep the warning of a half-done update in place.
    const bool incomplete = error->ends_with(kIncomplete);
    *error = describe("cannot read", source, readError);
    if (incomplete) *error += kIncomplete;
  }
  return copied;
}

}  // namespace kalendo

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

// Older SDK headers lack it: "An operation is not supported on a directory".
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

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

namespace {

FileCalls gSystemCalls;
FileCalls* gCalls = &gSystemCalls;

std::string describe(std::string_view what, const std::string& path,
                     DWORD errorCode) {
  std::string out(what);
  out += ' ';
  // Paths come from a configuration file that may hold anything.
  out += quoteForMessage(path);
  out += ": ";
  out += windowsErrorText(errorCode);
  return out;
}

// A name with a NUL byte in it cannot reach the system whole: it would be
// cut at the NUL and name some other file.
bool isUsablePath(const std::string& path) {
  return path.find('\0') == std::string::npos;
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
    const std::ptrdiff_t written = gCalls->write(fd, data, size);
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
    const std::string prefix =
        directory + "." + target.substr(directory.size()) + ".kalendo-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = prefix + randomSuffix();
      fd_ = gCalls->createExclusive(name.c_str());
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
    const bool synced = gCalls->sync(fd_) == 0;
    const DWORD savedError = GetLastError();
    const bool closed = gCalls->close(fd_) == 0;
    fd_ = -1;
    if (!synced) SetLastError(savedError);
    return synced && closed;
  }

  bool renameTo(const std::string& target) {
    if (gCalls->rename(path_.c_str(), target.c_str()) != 0) return false;
    renamed_ = true;
    return true;
  }

 private:
  int fd_ = -1;
  std::string path_;
  bool renamed_ = false;
};

// Replaces `path` by what `fill` writes to a temporary file descriptor;
// `fill` returns false with the Windows error code set when it fails.
bool replaceWith(const std::string& path, const std::function<bool(int)>& fill,
                 std::string* error) {
  if (path.empty() || !isUsablePath(path)) {
    *error = describe("cannot replace", path,
                      path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
    return false;
  }
  const DWORD attributes = GetFileAttributesW(toUtf16(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // A missing file is created; a missing parent is reported when the
    // temporary file cannot be made. Anything else stops here, before
    // anything is written.
    const DWORD reason = GetLastError();
    if (reason != ERROR_FILE_NOT_FOUND && reason != ERROR_PATH_NOT_FOUND) {
      *error = describe("cannot replace", path, reason);
      return false;
    }
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    *error = describe("cannot replace", path, ERROR_DIRECTORY_NOT_SUPPORTED);
    return false;
  }
  TemporaryFile temporary;
  if (!temporary.create(path)) {
    *error = describe("cannot create a file beside", path, GetLastError());
    return false;
  }
  if (!fill(temporary.fd()) || !temporary.finish()) {
    *error = describe("cannot write", path, GetLastError());
    return false;
  }
  // MOVEFILE_WRITE_THROUGH returns once the rename is on the disk.
  if (!temporary.renameTo(path)) {
    *error = describe("cannot replace", path, GetLastError());
    return false;
  }
  return true;
}

// Opens an existing file for reading, shared with anyone who has it open
// (a board reading the screen it shows).
int openForReading(const std::string& path) {
  const HANDLE handle =
      CreateFileW(toUtf16(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  return descriptorFor(handle, _O_RDONLY | _O_BINARY);
}

// A directory cannot be opened as a file; Windows says only "access is
// denied", so it is named as what it is.
DWORD openFailure(const std::string& path) {
  const DWORD reason = GetLastError();
  const DWORD attributes = GetFileAttributesW(toUtf16(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return ERROR_DIRECTORY_NOT_SUPPORTED;
  }
  return reason;
}

}  // namespace

FileCalls& fileCalls() { return *gCalls; }

void setFileCalls(FileCalls* calls) {
  gCalls = calls != nullptr ? calls : &gSystemCalls;
}

bool readWholeFile(const std::string& path, std::string* contents,
                   std::string* error) {
  if (!isUsablePath(path)) {
    *error = describe("cannot open", path, ERROR_INVALID_NAME);
    return false;
  }
  const int fd = openForReading(path);
  if (fd < 0) {
    *error = describe("cannot open", path, openFailure(path));
    return false;
  }
  contents->clear();
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handleOf(fd), buffer, sizeof buffer, &got, nullptr)) {
      *error = describe("cannot read", path, GetLastError());
      _close(fd);
      return false;
    }
    if (got == 0) break;
    contents->append(buffer, got);
  }
  _close(fd);
  return true;
}

bool replaceFile(const std::string& path, std::string_view contents,
                 std::string* error) {
  return replaceWith(
      path,
      [contents](int fd) {
        return writeAll(fd, contents.data(), contents.size());
      },
      error);
}

bool replaceFileWithCopy(const std::string& destination,
                         const std::string& source, std::string* error) {
  if (!isUsablePath(source)) {
    *error = describe("cannot open", source, ERROR_INVALID_NAME);
    return false;
  }
  const int in = openForReading(source);
  if (in < 0) {
    const DWORD reason = openFailure(source);
    *error = describe(
        reason == ERROR_DIRECTORY_NOT_SUPPORTED ? "cannot read" : "cannot open",
        source, reason);
    return false;
  }
  bool readFailed = false;
  DWORD readError = 0;
  const bool copied = replaceWith(
      destination,
      [&](int out) {
        char buffer[65536];
        for (;;) {
          const std::ptrdiff_t got = gCalls->read(in, buffer, sizeof buffer);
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
  if (readFailed) *error = describe("cannot read", source, readError);
  return copied;
}

}  // namespace kalendo

// File reads and safe replacement on POSIX systems.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "daily/file_io.h"

namespace kalendo {
namespace {

std::string describe(std::string_view what, const std::string& path,
                     int errorNumber) {
  std::string out(what);
  out += " \"";
  out += path;
  out += "\": ";
  out += std::generic_category().message(errorNumber);
  return out;
}

// Follows symbolic links, so that a display file that is a link has its
// target replaced rather than the link itself.
std::string resolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status;
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return current;
    }
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target);
    if (length <= 0) return current;
    std::string next(target, static_cast<std::size_t>(length));
    const std::size_t slash = current.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) {
      next = current.substr(0, slash + 1) + next;
    }
    current = next;
  }
  return current;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// A temporary file beside the file it will replace, named after it so that
// an operator who finds one left by a crash knows whose it is. Removed unless
// it has been renamed into place.
class TemporaryFile {
 public:
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty() && !renamed_) unlink(path_.c_str());
  }

  // Creates the file exclusively under an unpredictable name.
  bool create(const std::string& target) {
    std::string pattern = directoryOf(target) + "/." + baseNameOf(target) +
                          ".kalendo-XXXXXX";
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) return false;
    path_ = pattern;
    return true;
  }

  int fd() const { return fd_; }

  // Flushes the content to disk and closes the file.
  bool finish() {
    const bool synced = fsync(fd_) == 0;
    const int savedError = errno;
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = savedError;
    return synced && closed;
  }

  bool renameTo(const std::string& target) {
    if (rename(path_.c_str(), target.c_str()) != 0) return false;
    renamed_ = true;
    return true;
  }

 private:
  int fd_ = -1;
  std::string path_;
  bool renamed_ = false;
};

// The bits a new file gets from the process's umask.
mode_t defaultMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Replaces `path` by what `fill` writes to a temporary file descriptor;
// `fill` returns false with errno set when it fails.
bool replaceWith(const std::string& path, const std::function<bool(int)>& fill,
                 std::string* error) {
  const std::string target = resolveLinks(path);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    *error = describe("cannot replace", path, EISDIR);
    return false;
  }
  TemporaryFile temporary;
  if (!temporary.create(target)) {
    *error = describe("cannot create a file beside", path, errno);
    return false;
  }
  if (exists) {
    // The new file is the old one's successor: same owner where we may set
    // it, same permission bits (never wider than the old file's).
    if (fchown(temporary.fd(), old.st_uid, old.st_gid) != 0) {
      // Not permitted unless we are the owner's superuser; the file is then
      // ours, which is what a plain rewrite would give too.
    }
    fchmod(temporary.fd(), old.st_mode & 07777);
  } else {
    fchmod(temporary.fd(), defaultMode());
  }
  if (!fill(temporary.fd()) || !temporary.finish()) {
    *error = describe("cannot write", path, errno);
    return false;
  }
  if (!temporary.renameTo(target)) {
    *error = describe("cannot replace", path, errno);
    return false;
  }
  // Make the rename itself durable; a failure here leaves a complete file
  // either way, so it is not reported.
  const int directory = open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return true;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string* contents,
                   std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = describe("cannot open", path, errno);
    return false;
  }
  contents->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      *error = describe("cannot read", path, errno);
      close(fd);
      return false;
    }
    if (got == 0) break;
    contents->append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return true;
}

bool replaceFile(const std::string& path, std::string_view contents,
                 std::string* error) {
  return replaceWith(
      path,
      [contents](int fd) { return writeAll(fd, contents.data(), contents.size()); },
      error);
}

bool replaceFileWithCopy(const std::string& destination,
                         const std::string& source, std::string* error) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    *error = describe("cannot open", source, errno);
    return false;
  }
  struct stat status;
  if (fstat(in, &status) == 0 && S_ISDIR(status.st_mode)) {
    *error = describe("cannot read", source, EISDIR);
    close(in);
    return false;
  }
  bool readFailed = false;
  int readError = 0;
  const bool copied = replaceWith(
      destination,
      [&](int out) {
        char buffer[65536];
        for (;;) {
          const ssize_t got = read(in, buffer, sizeof buffer);
          if (got < 0) {
            if (errno == EINTR) continue;
            readFailed = true;
            readError = errno;
            return false;
          }
          if (got == 0) return true;
          if (!writeAll(out, buffer, static_cast<std::size_t>(got))) return false;
        }
      },
      error);
  close(in);
  if (readFailed) *error = describe("cannot read", source, readError);
  return copied;
}

}  // namespace kalendo

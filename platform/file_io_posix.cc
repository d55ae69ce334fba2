// File reads and safe replacement on POSIX systems.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "platform/file_calls.h"
#include "platform/file_io.h"
#include "platform/quoting.h"

namespace kalendo {

int FileCalls::createExclusive(const char* path) {
  // O_EXCL with O_CREAT refuses any existing name, a symbolic link included.
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0600);
}

std::ptrdiff_t FileCalls::read(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

std::ptrdiff_t FileCalls::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FileCalls::sync(int fd) { return ::fsync(fd); }

int FileCalls::close(int fd) { return ::close(fd); }

int FileCalls::rename(const char* from, const char* to) {
  return ::rename(from, to);
}

int FileCalls::openDirectory(const char* path) {
  return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

namespace {

FileCalls gSystemCalls;
FileCalls* gCalls = &gSystemCalls;

std::string describe(std::string_view what, const std::string& path,
                     int errorNumber) {
  std::string out(what);
  out += ' ';
  // Paths come from a configuration file that may hold anything.
  out += quoteForMessage(path);
  out += ": ";
  out += std::generic_category().message(errorNumber);
  return out;
}

// A name with a NUL byte in it cannot reach the system whole: it would be
// cut at the NUL and name some other file.
bool isUsablePath(const std::string& path) {
  return path.find('\0') == std::string::npos;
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
    const std::ptrdiff_t written = gCalls->write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Six characters for a temporary name. Unpredictable, so that nobody can
// place something at the name beforehand; exclusive creation makes it safe
// even when they do.
std::string randomSuffix() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned counter = 0;
  unsigned char bytes[6];
  if (getentropy(bytes, sizeof bytes) != 0) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                        (static_cast<unsigned long>(getpid()) << 20) ^
                        ++counter;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005ul + 1442695040888963407ul;
      byte ^= static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += kAlphabet[byte % 62];
  return suffix;
}

// A temporary file beside the file it will replace, named after it so that
// an operator who finds one left by a crash knows whose it is. Removed unless
// it has been renamed into place.
class TemporaryFile {
 public:
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty() && !renamed_) unlink(path_.c_str());
  }

  // Creates the file exclusively under an unpredictable name, trying other
  // names while one is taken.
  bool create(const std::string& target) {
    const std::string prefix =
        directoryOf(target) + "/." + baseNameOf(target) + ".kalendo-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = prefix + randomSuffix();
      fd_ = gCalls->createExclusive(name.c_str());
      if (fd_ >= 0) {
        path_ = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  int fd() const { return fd_; }

  // Flushes the content to disk and closes the file.
  bool finish() {
    const bool synced = gCalls->sync(fd_) == 0;
    const int savedError = errno;
    const bool closed = gCalls->close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = savedError;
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

// The bits a new file gets from the process's umask.
mode_t defaultMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Holds back SIGINT, SIGTERM and SIGHUP for its lifetime; one that came
// meanwhile is delivered when it goes. A replacement interrupted half way
// would leave its temporary file behind; held back, the signal ends the
// program before the replacement or after it, never inside.
class HeldEndingSignals {
 public:
  HeldEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
      sigaddset(&ending, signalNumber);
    sigprocmask(SIG_BLOCK, &ending, &saved_);
  }
  ~HeldEndingSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

 private:
  sigset_t saved_;
};

// Replaces `path` by what `fill` writes to a temporary file descriptor;
// `fill` returns false with errno set when it fails.
bool replaceWith(const std::string& path, const std::function<bool(int)>& fill,
                 std::string* error) {
  if (path.empty() || !isUsablePath(path)) {
    *error = describe("cannot replace", path, path.empty() ? ENOENT : EINVAL);
    return false;
  }
  const std::string target = resolveLinks(path);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  // A missing file is created; a missing or non-directory parent is reported
  // when the temporary file cannot be made. Anything else (a loop of links, a
  // name too long) stops here, before anything is written.
  if (!exists && errno != ENOENT && errno != ENOTDIR) {
    *error = describe("cannot replace", path, errno);
    return false;
  }
  if (exists && S_ISDIR(old.st_mode)) {
    *error = describe("cannot replace", path, EISDIR);
    return false;
  }
  // Declared before the temporary file, so that the file is gone (or in
  // place) before a held signal ends the program.
  const HeldEndingSignals held;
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
  const int directory = gCalls->openDirectory(directoryOf(target).c_str());
  if (directory >= 0) {
    gCalls->sync(directory);
    gCalls->close(directory);
  }
  return true;
}

}  // namespace

FileCalls& fileCalls() { return *gCalls; }

void setFileCalls(FileCalls* calls) {
  gCalls = calls != nullptr ? calls : &gSystemCalls;
}

bool readWholeFile(const std::string& path, std::string* contents,
                   std::string* error) {
  if (!isUsablePath(path)) {
    *error = describe("cannot open", path, EINVAL);
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = describe("cannot open", path, errno);
    return false;
  }
  contents->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      *error = describe("cannot read", path, errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    contents->append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

bool isMissing(const std::string& path) {
  if (path.empty()) return true;
  if (!isUsablePath(path)) return false;
  struct stat status;
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

bool isPresent(const std::string& path) {
  if (!isUsablePath(path)) return false;
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

bool isReadableFile(const std::string& path) {
  if (!isUsablePath(path)) return false;
  // O_NONBLOCK keeps the open of a FIFO without a writer from waiting.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  return regular;
}

char directorySeparator() { return '/'; }

bool isDirectory(const std::string& path) {
  if (path.empty()) return true;
  if (!isUsablePath(path)) return false;
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string parentDirectory(const std::string& path) {
  return directoryOf(path);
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
    *error = describe("cannot open", source, EINVAL);
    return false;
  }
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    *error = describe("cannot open", source, errno);
    return false;
  }
  struct stat status;
  if (fstat(in, &status) == 0 && S_ISDIR(status.st_mode)) {
    *error = describe("cannot read", source, EISDIR);
    ::close(in);
    return false;
  }
  bool readFailed = false;
  int readError = 0;
  const bool copied = replaceWith(
      destination,
      [&](int out) {
        char buffer[65536];
        for (;;) {
          const std::ptrdiff_t got = gCalls->read(in, buffer, sizeof buffer);
          if (got < 0) {
            if (errno == EINTR) continue;
            readFailed = true;
            readError = errno;
            return false;
          }
          if (got == 0) return true;
          if (!writeAll(out, buffer, static_cast<std::size_t>(got)))
            return false;
        }
      },
      error);
  ::close(in);
  if (readFailed) *error = describe("cannot read", source, readError);
  return copied;
}

}  // namespace kalendo

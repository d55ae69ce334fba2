// File reads and safe replacement on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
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

int FileCalls::openForUpdate(const char* path) {
  // O_NONBLOCK: an open of a FIFO without a reader, or of some devices,
  // would otherwise wait; the caller checks what it opened.
  return ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

int FileCalls::allocate(int fd, std::size_t size) {
  if (size == 0) return 0;
  // posix_fallocate gives the error number rather than setting errno.
  const int result = posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (result == 0) return 0;
  errno = result;
  return -1;
}

int FileCalls::truncate(int fd, std::size_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size));
}

int FileCalls::openDirectory(const char* path) {
  return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

namespace {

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
    const std::ptrdiff_t written = fileCalls().write(fd, data, size);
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
    // 64 bits wide on every system (unsigned long is 32 on 32-bit arm).
    std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^
                        (static_cast<std::uint64_t>(getpid()) << 20) ^
                        ++counter;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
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
    const std::string folder = directoryOf(target) + "/";
    const std::string base = baseNameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = folder + temporaryFileName(base, randomSuffix());
      fd_ = fileCalls().createExclusive(name.c_str());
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
    const bool synced = fileCalls().sync(fd_) == 0;
    const int savedError = errno;
    const bool closed = fileCalls().close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = savedError;
    return synced && closed;
  }

  bool renameTo(const std::string& target) {
    if (fileCalls().rename(path_.c_str(), target.c_str()) != 0) return false;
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

// What a file that is not a regular one is, for a message.
const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string notRegular(std::string_view what, const std::string& path,
                       mode_t mode) {
  std::string out(what);
  out += ' ';
  out += quoteForMessage(path);
  out += ": ";
  out += kindOf(mode);
  out += ", not a regular file";
  return out;
}

// Opens `path` for reading without waiting on a FIFO or a device, and
// refuses what `accept` does not take. Gives the descriptor, or -1 with the
// reason in `error`.
int openForReading(const std::string& path, InputFile::Accept accept,
                   std::string* error) {
  if (!isUsablePath(path)) {
    *error = describe("cannot open", path, EINVAL);
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = describe("cannot open", path, errno);
    return -1;
  }
  struct stat status;
  if (fstat(fd, &status) != 0) {
    *error = describe("cannot read", path, errno);
    ::close(fd);
    return -1;
  }
  const bool stream = S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode);
  if (S_ISDIR(status.st_mode)) {
    *error = describe("cannot read", path, EISDIR);
  } else if (!S_ISREG(status.st_mode) &&
             !(stream && accept == InputFile::Accept::kStreams)) {
    *error = notRegular("cannot read", path, status.st_mode);
  } else {
    // Reads wait for data again from here on; a FIFO with no writer still
    // reads as its end.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  ::close(fd);
  return -1;
}

// Ends the report of a failure after an update in place has begun.
constexpr char kIncomplete[] =
    " (it was being updated in place and may be incomplete)";

// Writes the new content into the existing file `target` itself, keeping
// its inode, links, owner, group and bits. `fd` is open for writing on it,
// or -1 to open it here (`openFailure`, when not empty, is then the report
// if that fails). `size` is the content's expected size, for which room is
// made before any old byte is touched.
bool updateInPlace(const std::string& path, const std::string& target,
                   const struct stat& old, int fd, std::size_t size,
                   const std::function<bool(int)>& fill,
                   const std::string& openFailure, std::string* error) {
  if (fd < 0) fd = fileCalls().openForUpdate(target.c_str());
  if (fd < 0) {
    *error = openFailure.empty() ? describe("cannot write", path, errno)
                                 : openFailure;
    return false;
  }
  struct stat now;
  if (fstat(fd, &now) != 0 || now.st_dev != old.st_dev ||
      now.st_ino != old.st_ino || !S_ISREG(now.st_mode)) {
    // Something else took the name between the look and the open.
    *error = describe("cannot write", path, EAGAIN);
    ::close(fd);
    return false;
  }
  if (fileCalls().allocate(fd, size) != 0) {
    *error = describe("cannot write", path, errno);
    ::close(fd);
    return false;
  }
  bool ok = lseek(fd, 0, SEEK_SET) == 0 && fill(fd);
  if (ok) {
    const off_t end = lseek(fd, 0, SEEK_CUR);
    ok = end >= 0 &&
         fileCalls().truncate(fd, static_cast<std::size_t>(end)) == 0;
  }
  ok = ok && fileCalls().sync(fd) == 0;
  const int savedError = errno;
  const bool closed = fileCalls().close(fd) == 0;
  if (!ok || !closed) {
    *error =
        describe("cannot write", path, ok ? errno : savedError) + kIncomplete;
    return false;
  }
  return true;
}

enum class RenameOutcome { kDone, kFailed, kUseInPlace };

// Gives the temporary file the old file's owner and group where the system
// allows it: both for root, the group alone for a member of it. True when
// both are kept.
bool keepOwnership(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not the owner's superuser: the file stays ours, perhaps in its group.
    fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  struct stat now;
  return fstat(fd, &now) == 0 && now.st_uid == old.st_uid &&
         now.st_gid == old.st_gid;
}

// The temporary file and rename. kUseInPlace when the rename cannot do the
// job but an update in place may; `inPlaceFd` is then an open descriptor on
// the target or -1, and `openFailure` the report should opening it fail.
RenameOutcome replaceByRename(const std::string& path,
                              const std::string& target, const struct stat* old,
                              const std::function<bool(int)>& fill,
                              int* inPlaceFd, std::string* openFailure,
                              std::string* error) {
  TemporaryFile temporary;
  if (!temporary.create(target)) {
    const int reason = errno;
    *error = describe("cannot create a file beside", path, reason);
    // A folder that we may not write in, or a name with no room for the
    // temporary name's additions.
    if (old != nullptr &&
        (reason == EACCES || reason == EPERM || reason == ENAMETOOLONG)) {
      *openFailure = *error;
      return RenameOutcome::kUseInPlace;
    }
    return RenameOutcome::kFailed;
  }
  if (old != nullptr) {
    if (!keepOwnership(temporary.fd(), *old)) {
      // A new file would change who may read the display file; the old one
      // written in place changes nothing of that.
      *inPlaceFd = fileCalls().openForUpdate(target.c_str());
      if (*inPlaceFd >= 0) return RenameOutcome::kUseInPlace;
      const int reason = errno;
      struct stat now;
      fstat(temporary.fd(), &now);
      // Still fine when everyone may read the file, or its group still may.
      const bool readersKept =
          (old->st_mode & S_IROTH) != 0 ||
          (now.st_gid == old->st_gid && (old->st_mode & S_IRGRP) != 0);
      if (!readersKept) {
        *error = "cannot replace " + quoteForMessage(path) +
                 " keeping the owner and group that may read it, nor write "
                 "it in place: " +
                 std::generic_category().message(reason);
        return RenameOutcome::kFailed;
      }
    }
    // Set after the owner: a change of owner clears the set-ID bits.
    fchmod(temporary.fd(), old->st_mode & 07777);
  } else {
    fchmod(temporary.fd(), defaultMode());
  }
  if (!fill(temporary.fd()) || !temporary.finish()) {
    *error = describe("cannot write", path, errno);
    return RenameOutcome::kFailed;
  }
  if (!temporary.renameTo(target)) {
    const int reason = errno;
    *error = describe("cannot replace", path, reason);
    // The name is a mount point (a file mounted on its own, as containers
    // do) or on another mount than its folder.
    if (old != nullptr && (reason == EBUSY || reason == EXDEV)) {
      *openFailure = *error;
      return RenameOutcome::kUseInPlace;
    }
    return RenameOutcome::kFailed;
  }
  // Make the rename itself durable; a failure here leaves a complete file
  // either way, so it is not reported.
  const int directory = fileCalls().openDirectory(directoryOf(target).c_str());
  if (directory >= 0) {
    fileCalls().sync(directory);
    fileCalls().close(directory);
  }
  return RenameOutcome::kDone;
}

// Replaces `path` by what `fill` writes, from its start, to a file
// descriptor; `size` bytes are expected. `fill` returns false with errno set
// when it fails, and may be called a second time when a rename turns out
// not to do the job.
bool replaceWith(const std::string& path, std::size_t size,
                 const std::function<bool(int)>& fill, std::string* error) {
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
  // A device or a FIFO is never swapped for a regular file (as root that
  // would replace /dev/null itself), nor written to: it could wait forever.
  if (exists && !S_ISREG(old.st_mode)) {
    *error = notRegular("cannot replace", path, old.st_mode);
    return false;
  }
  // Held until the temporary file is gone (or in place) or the update in
  // place is over, so that an ending signal never stops either half way.
  const HeldEndingSignals held;
  // Every name of a file with several links must show the new content.
  if (exists && old.st_nlink > 1) {
    return updateInPlace(path, target, old, -1, size, fill, "", error);
  }
  int inPlaceFd = -1;
  std::string openFailure;
  switch (replaceByRename(path, target, exists ? &old : nullptr, fill,
                          &inPlaceFd, &openFailure, error)) {
    case RenameOutcome::kDone:
      return true;
    case RenameOutcome::kFailed:
      return false;
    case RenameOutcome::kUseInPlace:
      break;
  }
  return updateInPlace(path, target, old, inPlaceFd, size, fill, openFailure,
                       error);
}

}  // namespace

InputFile::~InputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool InputFile::open(const std::string& path, Accept accept,
                     std::string* error) {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  path_ = path;
  handle_ = openForReading(path, accept, error);
  return handle_ >= 0;
}

std::ptrdiff_t InputFile::read(char* buffer, std::size_t size,
                               std::string* error) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    *error = describe("cannot read", path_, errno);
    return -1;
  }
}

bool lookUpPath(const std::string& path, PathKind* kind, std::uint64_t* size,
                std::string* reason) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      *kind = PathKind::kNothing;
      return true;
    }
    *reason = std::generic_category().message(errno);
    return false;
  }
  *kind = S_ISREG(status.st_mode) ? PathKind::kRegularFile : PathKind::kOther;
  *size = static_cast<std::uint64_t>(status.st_size);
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

bool appendToFile(const std::string& path, std::string_view bytes,
                  std::string* error) {
  if (!isUsablePath(path)) {
    *error = describe("cannot write", path, EINVAL);
    return false;
  }
  const int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK,
           0666);
  if (fd < 0) {
    *error = describe("cannot write", path, errno);
    return false;
  }
  // One write: with O_APPEND the system puts it whole at the end, whoever
  // else appends meanwhile. A short write is a full disk.
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  const int reason = written < 0 ? errno : ENOSPC;
  const bool whole = written == static_cast<ssize_t>(bytes.size());
  if (close(fd) != 0 && whole) {
    *error = describe("cannot write", path, errno);
    return false;
  }
  if (!whole) {
    *error = describe("cannot write", path, reason);
    return false;
  }
  return true;
}

std::string fromSystemText(std::string_view line) { return std::string(line); }

std::optional<std::string> fromAnsiCodePage(std::string_view) {
  return std::nullopt;
}

char directorySeparator() { return '/'; }

bool isDirectorySeparator(char c) { return c == '/'; }

bool isDirectory(const std::string& path) {
  if (path.empty()) return true;
  if (!isUsablePath(path)) return false;
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string parentDirectory(const std::string& path) {
  return directoryOf(path);
}

FolderLook lookAtFolder(const std::string& path, std::string* reason) {
  if (!isUsablePath(path)) {
    *reason = std::generic_category().message(EINVAL);
    return FolderLook::kUnlistable;
  }
  const char* const name = path.empty() ? "." : path.c_str();
  struct stat status;
  if (stat(name, &status) != 0) {
    if (errno == ENOENT) return FolderLook::kMissing;
    if (errno == ENOTDIR) {
      // "notes.txt/" names a file as a folder; "notes.txt/screens/" names
      // nothing.
      std::string bare = path;
      while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
      return stat(bare.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)
                 ? FolderLook::kNotAFolder
                 : FolderLook::kMissing;
    }
    *reason = std::generic_category().message(errno);
    return FolderLook::kUnlistable;
  }
  if (!S_ISDIR(status.st_mode)) return FolderLook::kNotAFolder;
  // A folder that may be searched but not read still gives up the screens
  // it holds to a run that knows their names; it is listing that fails.
  DIR* const folder = opendir(name);
  if (folder == nullptr) {
    *reason = std::generic_category().message(errno);
    return FolderLook::kUnlistable;
  }
  closedir(folder);
  return FolderLook::kListable;
}

std::vector<std::string> folderNames(const std::string& path) {
  std::vector<std::string> names;
  if (!isUsablePath(path)) return names;
  DIR* const folder = opendir(path.empty() ? "." : path.c_str());
  if (folder == nullptr) return names;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(folder);
  return names;
}

std::vector<std::string> folderLinks(const std::string& path) {
  std::vector<std::string> names;
  if (!isUsablePath(path)) return names;
  DIR* const folder = opendir(path.empty() ? "." : path.c_str());
  if (folder == nullptr) return names;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(folder);
  return names;
}

std::string writtenName(const std::string& path) { return resolveLinks(path); }

bool isSameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  if (!isUsablePath(first) || !isUsablePath(second)) return false;
  struct stat one, other;
  const bool firstThere = stat(first.c_str(), &one) == 0;
  const bool secondThere = stat(second.c_str(), &other) == 0;
  if (firstThere || secondThere) {
    return firstThere && secondThere && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
  }
  // Neither is there yet: one name in one folder is one file to be. A link
  // to nothing is written at its target (replaceWith follows it), so that
  // is the name it will be.
  const std::string firstTarget = resolveLinks(first);
  return nameInFolder(second, directoryOf(firstTarget)) ==
             baseNameOf(firstTarget) &&
         !baseNameOf(firstTarget).empty();
}

std::optional<FileIdentity> identifyFile(const std::string& path,
                                         std::uint64_t* names) {
  struct stat status;
  if (!isUsablePath(path) || stat(path.c_str(), &status) != 0) return {};
  if (names != nullptr) *names = static_cast<std::uint64_t>(status.st_nlink);
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

std::string nameInFolder(const std::string& path, const std::string& folder) {
  if (!isUsablePath(path) || !isUsablePath(folder)) return {};
  const std::string target = resolveLinks(path);
  struct stat one, other;
  if (stat(directoryOf(target).c_str(), &one) != 0 ||
      stat(folder.empty() ? "." : folder.c_str(), &other) != 0 ||
      one.st_dev != other.st_dev || one.st_ino != other.st_ino) {
    return {};
  }
  return baseNameOf(target);
}

std::string runningProgramPath() {
  // Read as a link rather than looked up through: under an emulator the
  // link names the emulated program, not the emulator.
  char target[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
    return {};
  }
  return std::string(target, static_cast<std::size_t>(length));
}

std::string currentDirectory() {
  std::string path(256, '\0');
  for (;;) {
    if (getcwd(path.data(), path.size()) != nullptr) {
      path.resize(std::char_traits<char>::length(path.c_str()));
      return path;
    }
    if (errno != ERANGE || path.size() >= 65536) return "";
    path.resize(path.size() * 2);
  }
}

bool enterDirectory(const std::string& path, std::string* error) {
  if (!isUsablePath(path) || path.empty()) {
    *error = describe("cannot enter the folder", path, ENOENT);
    return false;
  }
  // Listed before it is entered, so that a folder that can be entered but
  // not read leaves the working folder where it was.
  DIR* listing = opendir(path.c_str());
  if (listing == nullptr) {
    *error = describe("cannot list the folder", path, errno);
    return false;
  }
  closedir(listing);
  if (chdir(path.c_str()) != 0) {
    *error = describe("cannot enter the folder", path, errno);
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
  struct stat status;
  const std::size_t size =
      fstat(in, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
  bool readFailed = false;
  int readError = 0;
  const bool copied = replaceWith(
      destination, size,
      [&](int out) {
        if (lseek(in, 0, SEEK_SET) != 0) return false;
        char buffer[65536];
        for (;;) {
          const std::ptrdiff_t got =
              fileCalls().read(in, buffer, sizeof buffer);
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
  if (readFailed) {
    // Keep the warning of a half-done update in place.
    const bool incomplete = error->ends_with(kIncomplete);
    *error = describe("cannot read", source, readError);
    if (incomplete) *error += kIncomplete;
  }
  return copied;
}

}  // namespace kalendo

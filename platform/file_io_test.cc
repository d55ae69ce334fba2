#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/file_calls.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::kOnWindows;
using testing::readFile;
using testing::SystemFailure;
using testing::TemporaryDirectory;
using testing::writeFile;

// Sets the process's umask for its lifetime and puts the old one back
// however the test ends, a failed assertion included, so that no later test
// runs under it.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

mode_t permissionsOf(const std::string& path) {
  struct stat status;
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(FileIoTest, ReplaceKeepsThePermissionBits) {
  if (kOnWindows) GTEST_SKIP() << "Windows files have no POSIX permission bits";
  TemporaryDirectory directory;
  const std::string path = directory.file("HELLO1.BBS");
  writeFile(path, "old");
  chmod(path.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(replaceFile(path, "new\r\n", &error)) << error;
  EXPECT_EQ(readFile(path), "new\r\n");
  EXPECT_EQ(permissionsOf(path), 0640u);
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"HELLO1.BBS"});
}

TEST(FileIoTest, NewFileFollowsTheUmask) {
  if (kOnWindows) GTEST_SKIP() << "Windows has no umask";
  TemporaryDirectory directory;
  std::string error;
  {
    const ScopedUmask mask(027);
    ASSERT_TRUE(replaceFile(directory.file("NEW.BBS"), "x", &error)) << error;
  }
  EXPECT_EQ(permissionsOf(directory.file("NEW.BBS")), 0640u);
}

TEST(FileIoTest, SymbolicLinkHasItsTargetReplaced) {
  TemporaryDirectory directory;
  testing::makeDirectory(directory.file("real"));
  writeFile(directory.file("real/HELLO1.BBS"), "old");
  std::error_code linkError;
  std::filesystem::create_symlink("real/HELLO1.BBS", directory.file("link.bbs"),
                                  linkError);
  if (kOnWindows && linkError) {
    GTEST_SKIP() << "no symbolic link can be made here: "
                 << linkError.message();
  }
  ASSERT_FALSE(linkError) << linkError.message();
  std::string error;
  ASSERT_TRUE(replaceFile(directory.file("link.bbs"), "new", &error)) << error;
  EXPECT_EQ(readFile(directory.file("real/HELLO1.BBS")), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(directory.file("link.bbs")));
}

TEST(FileIoTest, FailuresLeaveEverythingAsItWas) {
  TemporaryDirectory directory;
  writeFile(directory.file("plain"), "plain file");
  testing::makeDirectory(directory.file("folder"));
  struct Case {
    std::string path;
    std::string expectedError;
  } kCases[] = {
      {directory.file("missing/OUT.BBS"),
       "cannot create a file beside \"" + directory.file("missing/OUT.BBS") +
           "\": " + testing::kNoSuchFolder.text()},
      {directory.file("plain/OUT.BBS"),
       "cannot create a file beside \"" + directory.file("plain/OUT.BBS") +
           "\": " + testing::kNotAFolder.text()},
      {directory.file("folder"),
       "cannot replace \"" + directory.file("folder") + "\": Is a directory"},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(replaceFile(c.path, "new", &error));
    EXPECT_EQ(error, c.expectedError);
  }
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"folder", "plain"}));
  EXPECT_EQ(readFile(directory.file("plain")), "plain file");
}

TEST(FileIoTest, CopyIsByteForByte) {
  TemporaryDirectory directory;
  std::string screen;
  for (int i = 0; i < 200000; ++i) screen.push_back(static_cast<char>(i * 7));
  writeFile(directory.file("XMAS.BBS"), screen);
  writeFile(directory.file("OUT.BBS"), "a longer old display file than that");
  std::string error;
  ASSERT_TRUE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                  directory.file("XMAS.BBS"), &error))
      << error;
  EXPECT_EQ(readFile(directory.file("OUT.BBS")), screen);
}

TEST(FileIoTest, CopyFromMissingOrDirectorySourceChangesNothing) {
  TemporaryDirectory directory;
  writeFile(directory.file("OUT.BBS"), "old");
  testing::makeDirectory(directory.file("NEWY.BBS"));
  std::string error;
  EXPECT_FALSE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                   directory.file("XMAS.BBS"), &error));
  EXPECT_EQ(error, "cannot open \"" + directory.file("XMAS.BBS") +
                       "\": " + testing::kNoSuchFile.text());
  EXPECT_FALSE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                   directory.file("NEWY.BBS"), &error));
  EXPECT_EQ(error, "cannot read \"" + directory.file("NEWY.BBS") +
                       "\": Is a directory");
  EXPECT_EQ(readFile(directory.file("OUT.BBS")), "old");
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{"NEWY.BBS", "OUT.BBS"}));
}

// Faults at any step of a replacement, through the seam of system calls.

using testing::snapshot;

// Failures to inject, with the Windows codes of the same meaning
// (ERROR_WRITE_PROTECT, ERROR_DISK_FULL, ERROR_IO_DEVICE,
// ERROR_NOT_SAME_DEVICE).
constexpr SystemFailure kReadOnly = {EROFS, 19, "Read-only file system"};
constexpr SystemFailure kDiskFull = {ENOSPC, 112, "No space left on device"};
constexpr SystemFailure kIoError = {EIO, 1117, "Input/output error"};
constexpr SystemFailure kCrossDevice = {EXDEV, 17, "Invalid cross-device link"};

// Real calls, except where a test asks for a failure. Installed for its
// lifetime.
class FaultyCalls final : public FileCalls {
 public:
  FaultyCalls() { setFileCalls(this); }
  ~FaultyCalls() override { setFileCalls(nullptr); }

  // Failures; none when null.
  const SystemFailure* createError = nullptr;
  const SystemFailure* syncError = nullptr;
  const SystemFailure* closeError = nullptr;
  const SystemFailure* renameError = nullptr;
  // Bytes the disk takes before it is full (kDiskFull); none for no limit.
  std::optional<std::size_t> writeBudget;
  // Bytes of the source that can be read before it fails (kIoError).
  std::optional<std::size_t> readBudget;
  // At most this many bytes per write call; every other write call is
  // interrupted (EINTR) when set, which only POSIX systems do.
  std::size_t writeChunk = 0;
  bool interruptWrites = false;
  // Called at each write, before it is made.
  std::function<void()> beforeWrite;

  std::vector<std::string> created;  // every name a file was created under
  // Every call in order, with the descriptor's role: "create temporary",
  // "write temporary", "sync temporary", "close temporary", "rename",
  // "open folder", "sync folder", "close folder" ("source" for the copy's
  // source).
  std::vector<std::string> log;
  // The temporary file's permissions as soon as it exists and at each write.
  std::vector<mode_t> modesSeen;

  int createExclusive(const char* path) override {
    if (createError != nullptr) {
      testing::setSystemFailure(*createError);
      return -1;
    }
    const int fd = FileCalls::createExclusive(path);
    if (fd >= 0) {
      created.push_back(path);
      recordMode(fd);
      roles_[fd] = "temporary";
    }
    log.push_back("create temporary");
    return fd;
  }

  std::ptrdiff_t read(int fd, char* buffer, std::size_t size) override {
    note("read", fd);
    if (readBudget) {
      if (*readBudget == 0) {
        testing::setSystemFailure(kIoError);
        return -1;
      }
      size = std::min(size, *readBudget);
    }
    const std::ptrdiff_t got = FileCalls::read(fd, buffer, size);
    if (readBudget && got > 0) *readBudget -= static_cast<std::size_t>(got);
    return got;
  }

  std::ptrdiff_t write(int fd, const char* data, std::size_t size) override {
    note("write", fd);
    if (beforeWrite) beforeWrite();
    recordMode(fd);
    if (interruptWrites && (interrupted_ = !interrupted_)) {
      errno = EINTR;
      return -1;
    }
    if (writeChunk != 0) size = std::min(size, writeChunk);
    if (writeBudget) {
      if (*writeBudget == 0) {
        testing::setSystemFailure(kDiskFull);
        return -1;
      }
      size = std::min(
          size, *writeBudget);  // a short write, as a disk filling up gives
    }
    const std::ptrdiff_t written = FileCalls::write(fd, data, size);
    if (writeBudget && written > 0)
      *writeBudget -= static_cast<std::size_t>(written);
    return written;
  }

  int sync(int fd) override {
    note("sync", fd);
    if (syncError != nullptr) {
      testing::setSystemFailure(*syncError);
      return -1;
    }
    return FileCalls::sync(fd);
  }

  int close(int fd) override {
    note("close", fd);
    roles_.erase(fd);
    // Like a delayed write error on a network disk: the descriptor is gone
    // but the close reports the failure.
    FileCalls::close(fd);
    if (closeError != nullptr) {
      testing::setSystemFailure(*closeError);
      return -1;
    }
    return 0;
  }

  int rename(const char* from, const char* to) override {
    log.push_back("rename");
    if (renameError != nullptr) {
      testing::setSystemFailure(*renameError);
      return -1;
    }
    return FileCalls::rename(from, to);
  }

  int openDirectory(const char* path) override {
    const int fd = FileCalls::openDirectory(path);
    if (fd >= 0) roles_[fd] = "folder";
    log.push_back("open folder");
    return fd;
  }

 private:
  void recordMode(int fd) {
    struct stat status;
    fstat(fd, &status);
    modesSeen.push_back(status.st_mode & 07777);
  }

  void note(const char* call, int fd) {
    const auto role = roles_.find(fd);
    log.push_back(std::string(call) + " " +
                  (role != roles_.end() ? role->second : "source"));
  }

  bool interrupted_ = false;
  std::map<int, std::string> roles_;
};

bool isOurTemporaryName(const std::string& path, const std::string& display) {
  const std::string prefix = "/." + display + ".kalendo-";
  const std::size_t slash = path.rfind('/');
  return slash != std::string::npos &&
         path.compare(slash, prefix.size(), prefix) == 0 &&
         path.size() == slash + prefix.size() + 6;
}

// A board directory with yesterday's display file and a large occasion
// screen, so that a write can fail part of the way through.
class FileFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 150000; ++i)
      screen_.push_back(static_cast<char>(i * 13));
    writeFile(board_.file("XMAS.BBS"), screen_);
    writeFile(display_, kOld);
    before_ = snapshot(board_.path());
  }

  static constexpr const char* kOld = "@CLS@\r\nyesterday\r\n";
  TemporaryDirectory board_;
  const std::string display_ = board_.file("HELLO1.BBS");
  std::string screen_;
  std::map<std::string, std::string> before_;
};

TEST_F(FileFaultTest, EveryFailureLeavesTheOldFileAndNoTemporary) {
  const std::string quotedDisplay = "\"" + display_ + "\"";
  struct Case {
    const char* name;
    std::function<void(FaultyCalls&)> inject;
    bool reachesTheFile;  // the temporary file was created before the failure
    std::string expectedError;
  } kCases[] = {
      {"cannot create", [](FaultyCalls& c) { c.createError = &kReadOnly; },
       false,
       "cannot create a file beside " + quotedDisplay + ": " +
           kReadOnly.text()},
      {"disk full at once", [](FaultyCalls& c) { c.writeBudget = 0; }, true,
       "cannot write " + quotedDisplay + ": " + kDiskFull.text()},
      {"disk full after part", [](FaultyCalls& c) { c.writeBudget = 70000; },
       true, "cannot write " + quotedDisplay + ": " + kDiskFull.text()},
      {"disk full one byte short",
       [](FaultyCalls& c) { c.writeBudget = 150000 - 1; }, true,
       "cannot write " + quotedDisplay + ": " + kDiskFull.text()},
      {"flush fails", [](FaultyCalls& c) { c.syncError = &kIoError; }, true,
       "cannot write " + quotedDisplay + ": " + kIoError.text()},
      {"close fails", [](FaultyCalls& c) { c.closeError = &kIoError; }, true,
       "cannot write " + quotedDisplay + ": " + kIoError.text()},
      {"rename fails", [](FaultyCalls& c) { c.renameError = &kCrossDevice; },
       true, "cannot replace " + quotedDisplay + ": " + kCrossDevice.text()},
  };
  for (const Case& c : kCases) {
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::string(c.name) +
                   (copy ? ", copying a screen" : ", writing"));
      FaultyCalls calls;
      c.inject(calls);
      std::string error;
      const bool replaced =
          copy ? replaceFileWithCopy(display_, board_.file("XMAS.BBS"), &error)
               : replaceFile(display_, screen_, &error);
      EXPECT_FALSE(replaced);
      EXPECT_EQ(error, c.expectedError);
      EXPECT_EQ(snapshot(board_.path()), before_);  // old file, no temporary
      ASSERT_EQ(calls.created.size(), c.reachesTheFile ? 1u : 0u);
      if (c.reachesTheFile) {
        EXPECT_TRUE(isOurTemporaryName(calls.created[0], "HELLO1.BBS"))
            << calls.created[0];
      }
    }
  }
}

TEST_F(FileFaultTest, ScreenThatCannotBeReadToTheEnd) {
  for (const std::size_t readable :
       {std::size_t{0}, std::size_t{65536 + 100}}) {
    SCOPED_TRACE(readable);
    FaultyCalls calls;
    calls.readBudget = readable;
    std::string error;
    EXPECT_FALSE(
        replaceFileWithCopy(display_, board_.file("XMAS.BBS"), &error));
    EXPECT_EQ(error, "cannot read \"" + board_.file("XMAS.BBS") +
                         "\": " + kIoError.text());
    EXPECT_EQ(snapshot(board_.path()), before_);
    EXPECT_EQ(calls.created.size(), 1u);
  }
}

TEST_F(FileFaultTest, ShortAndInterruptedWritesStillWriteEverything) {
  FaultyCalls calls;
  calls.writeChunk = 4093;
  calls.interruptWrites = !kOnWindows;
  std::string error;
  ASSERT_TRUE(replaceFile(display_, screen_, &error)) << error;
  EXPECT_EQ(readFile(display_), screen_);
  ASSERT_TRUE(replaceFileWithCopy(display_, board_.file("XMAS.BBS"), &error))
      << error;
  EXPECT_EQ(readFile(display_), screen_);
  EXPECT_EQ(board_.entries(),
            (std::vector<std::string>{"HELLO1.BBS", "XMAS.BBS"}));
}

// Names placed beforehand where the temporary file is about to be created: a
// link to a file of someone else's (symbolic; on Windows, where this
// toolchain makes none, a hard link), and a plain file.
class PlantingCalls final : public FileCalls {
 public:
  explicit PlantingCalls(std::string victim) : victim_(std::move(victim)) {
    setFileCalls(this);
  }
  ~PlantingCalls() override { setFileCalls(nullptr); }

  std::vector<std::string> planted;

  int createExclusive(const char* path) override {
    if (planted.size() == 0) {
      std::error_code ignored;  // the test checks that it is there
      if (kOnWindows) {
        std::filesystem::create_hard_link(victim_, path, ignored);
      } else {
        std::filesystem::create_symlink(victim_, path, ignored);
      }
      planted.push_back(path);
    } else if (planted.size() == 1) {
      writeFile(path, "planted");
      planted.push_back(path);
    }
    return FileCalls::createExclusive(path);
  }

 private:
  std::string victim_;
};

TEST_F(FileFaultTest, TemporaryFileIsNeverCreatedThroughAnExistingName) {
  writeFile(board_.file("victim"), "not yours");
  PlantingCalls calls(board_.file("victim"));
  std::string error;
  ASSERT_TRUE(replaceFile(display_, "new\r\n", &error)) << error;
  ASSERT_EQ(calls.planted.size(), 2u);
  EXPECT_EQ(readFile(display_), "new\r\n");
  EXPECT_EQ(readFile(board_.file("victim")), "not yours");
  if (kOnWindows) {
    EXPECT_EQ(readFile(calls.planted[0]), "not yours");
  } else {
    EXPECT_TRUE(std::filesystem::is_symlink(calls.planted[0]));
  }
  EXPECT_EQ(readFile(calls.planted[1]), "planted");
  // The planted names stay as they were, beside the new file.
  std::vector<std::string> expected = {"HELLO1.BBS", "XMAS.BBS", "victim"};
  for (const std::string& path : calls.planted) {
    expected.push_back(path.substr(path.rfind('/') + 1));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(board_.entries(), expected);
}

// The new content is on the disk before its name replaces the old file, and
// the folder is flushed after the rename, so that a crash at any moment
// leaves the old file or the whole new one.
TEST_F(FileFaultTest, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy" : "contents");
    FaultyCalls calls;
    std::string error;
    ASSERT_TRUE(
        copy ? replaceFileWithCopy(display_, board_.file("XMAS.BBS"), &error)
             : replaceFile(display_, screen_, &error))
        << error;
    // Reads and writes repeat; the rest of the order is fixed.
    std::vector<std::string> order;
    for (const std::string& call : calls.log) {
      if (call == "read source" || call == "write temporary") continue;
      order.push_back(call);
    }
    std::vector<std::string> expected = {"create temporary", "sync temporary",
                                         "close temporary", "rename"};
    // Windows has no folder to flush: the rename itself is written through.
    if (!kOnWindows) {
      expected.insert(expected.end(),
                      {"open folder", "sync folder", "close folder"});
    }
    EXPECT_EQ(order, expected);
    const auto lastWrite =
        std::find(calls.log.rbegin(), calls.log.rend(), "write temporary");
    const auto syncTemporary =
        std::find(calls.log.rbegin(), calls.log.rend(), "sync temporary");
    EXPECT_LT(lastWrite.base(), syncTemporary.base());
  }
}

#ifndef _WIN32
volatile sig_atomic_t gTerminations = 0;
void countTermination(int) { gTerminations = gTerminations + 1; }
#endif

// A SIGTERM that comes while the file is being replaced waits until the
// replacement is over, so that a program it ends leaves no temporary file.
TEST_F(FileFaultTest, TerminationWaitsUntilTheReplacementIsOver) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no SIGTERM to hold back";
#else
  struct sigaction counting = {}, saved;
  counting.sa_handler = countTermination;
  sigemptyset(&counting.sa_mask);
  ASSERT_EQ(sigaction(SIGTERM, &counting, &saved), 0);
  gTerminations = 0;
  int seenDuringWrites = 0;
  bool replaced;
  std::string error;
  {
    FaultyCalls calls;
    calls.beforeWrite = [&] {
      raise(SIGTERM);
      seenDuringWrites += gTerminations;
    };
    replaced = replaceFile(display_, screen_, &error);
  }
  const int seenAfter = gTerminations;
  sigaction(SIGTERM, &saved, nullptr);
  ASSERT_TRUE(replaced) << error;
  EXPECT_EQ(seenDuringWrites, 0);
  EXPECT_EQ(seenAfter, 1);
  EXPECT_EQ(readFile(display_), screen_);
  EXPECT_EQ(board_.entries(),
            (std::vector<std::string>{"HELLO1.BBS", "XMAS.BBS"}));
#endif
}

TEST_F(FileFaultTest, TemporaryFileIsNeverWiderThanTheOldFile) {
  if (kOnWindows) GTEST_SKIP() << "Windows files have no POSIX permission bits";
  const ScopedUmask mask(0);  // a careless umask must not widen it
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
    SCOPED_TRACE(mode);
    chmod(display_.c_str(), mode);
    FaultyCalls calls;
    std::string error;
    ASSERT_TRUE(replaceFile(display_, screen_, &error)) << error;
    ASSERT_FALSE(calls.modesSeen.empty());
    for (const mode_t seen : calls.modesSeen) {
      EXPECT_EQ(seen & ~mode, 0u) << std::oct << seen;
    }
    EXPECT_EQ(permissionsOf(display_), mode);
  }
}

}  // namespace
}  // namespace kalendo

// The Windows file layer: whole-file reads, replacement by a temporary file
// and MoveFileExW, and the update in place where a rename is refused. The
// POSIX layer's own tests (permission bits, umask, symbolic links, FIFOs,
// signals) are in file_io_test.cc.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_calls.h"
#include "platform/file_io.h"
#include "platform/utf16_windows.h"
#include "testing/system.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::readFile;
using testing::snapshot;
using testing::SystemFailure;
using testing::TemporaryDirectory;
using testing::writeFile;

// Windows error codes of the failures injected (the errno values are
// unused here): ERROR_WRITE_PROTECT, ERROR_DISK_FULL, ERROR_IO_DEVICE,
// ERROR_NOT_SAME_DEVICE.
constexpr SystemFailure kReadOnly = {0, ERROR_WRITE_PROTECT, ""};
constexpr SystemFailure kDiskFull = {0, ERROR_DISK_FULL, ""};
constexpr SystemFailure kIoError = {0, ERROR_IO_DEVICE, ""};
constexpr SystemFailure kCrossDevice = {0, ERROR_NOT_SAME_DEVICE, ""};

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
      {directory.file(std::string(300, 'x')),
       "cannot replace \"" +
           directory.file(std::string(300, 'x')).substr(0, 160) + "...\" (" +
           std::to_string(directory.file(std::string(300, 'x')).size()) +
           " bytes): " + windowsErrorText(ERROR_FILENAME_EXCED_RANGE)},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(replaceFile(c.path, "new", &error));
    EXPECT_EQ(error, c.expectedError);
  }
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"folder", "plain"}));
  EXPECT_EQ(readFile(directory.file("plain")), "plain file");
}

// Binary mode everywhere: a 0x1A byte (the end of a text-mode read) and bare
// line feeds come through as they are.
TEST(FileIoTest, CopyIsByteForByte) {
  TemporaryDirectory directory;
  std::string screen = "@CLS@\r\n\x1A\n\r\n";
  for (int i = 0; i < 200000; ++i) screen.push_back(static_cast<char>(i * 7));
  writeFile(directory.file("XMAS.BBS"), screen);
  writeFile(directory.file("OUT.BBS"), "a longer old display file than that");
  std::string error;
  ASSERT_TRUE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                  directory.file("XMAS.BBS"), &error))
      << error;
  EXPECT_EQ(readFile(directory.file("OUT.BBS")), screen);
  std::string read;
  ASSERT_TRUE(readWholeFile(directory.file("OUT.BBS"), &read, &error));
  EXPECT_EQ(read, screen);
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

TEST(FileIoTest, SystemTextsAreOneLineWithoutTheFullStop) {
  for (const DWORD code :
       {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED},
        DWORD{ERROR_DISK_FULL}, DWORD{ERROR_SHARING_VIOLATION}}) {
    const std::string text = windowsErrorText(code);
    SCOPED_TRACE(text);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(text.back(), '.');
    EXPECT_NE(text.back(), ' ');
  }
  EXPECT_EQ(windowsErrorText(0x2000FFFF), "Windows error 536936447");
}

TEST(FileIoTest, PathsAreUtf8AtTheCallsUtf16) {
  TemporaryDirectory directory;
  const std::string name = directory.file(
      "Gr\xC3\xBC\xC3\x9F"
      "e.BBS");
  std::string error;
  ASSERT_TRUE(replaceFile(name, "hello", &error)) << error;
  // The name on the disk is the UTF-16 form of the UTF-8 one.
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(toUtf16(directory.path())) /
                              L"Gr\u00FC\u00DFe.BBS"));
  std::string read;
  ASSERT_TRUE(readWholeFile(name, &read, &error)) << error;
  EXPECT_EQ(read, "hello");
}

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
  const SystemFailure* allocateError = nullptr;
  // Bytes the disk takes before it is full (kDiskFull); none for no limit.
  std::optional<std::size_t> writeBudget;
  // Bytes of the source that can be read before it fails (kIoError).
  std::optional<std::size_t> readBudget;
  // At most this many bytes per write call.
  std::size_t writeChunk = 0;

  std::vector<std::string> created;  // every name a file was created under
  // Every call in order: "create", "write", "sync", "close", "rename",
  // "open for update", "allocate", "truncate" (reads are not logged).
  std::vector<std::string> log;

  int createExclusive(const char* path) override {
    log.push_back("create");
    if (createError != nullptr) {
      testing::setSystemFailure(*createError);
      return -1;
    }
    const int fd = FileCalls::createExclusive(path);
    if (fd >= 0) created.push_back(path);
    return fd;
  }

  std::ptrdiff_t read(int fd, char* buffer, std::size_t size) override {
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
    log.push_back("write");
    if (writeChunk != 0) size = std::min(size, writeChunk);
    if (writeBudget) {
      if (*writeBudget == 0) {
        testing::setSystemFailure(kDiskFull);
        return -1;
      }
      size = std::min(size, *writeBudget);  // a short write
    }
    const std::ptrdiff_t written = FileCalls::write(fd, data, size);
    if (writeBudget && written > 0) {
      *writeBudget -= static_cast<std::size_t>(written);
    }
    return written;
  }

  int sync(int fd) override {
    log.push_back("sync");
    if (syncError != nullptr) {
      testing::setSystemFailure(*syncError);
      return -1;
    }
    return FileCalls::sync(fd);
  }

  int close(int fd) override {
    log.push_back("close");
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

  int openForUpdate(const char* path) override {
    log.push_back("open for update");
    return FileCalls::openForUpdate(path);
  }

  int allocate(int fd, std::size_t size) override {
    log.push_back("allocate");
    if (allocateError != nullptr) {
      testing::setSystemFailure(*allocateError);
      return -1;
    }
    return FileCalls::allocate(fd, size);
  }

  int truncate(int fd, std::size_t size) override {
    log.push_back("truncate");
    return FileCalls::truncate(fd, size);
  }

  // The calls without repeated writes.
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const std::string& call : log) {
      if (call == "write" && !out.empty() && out.back() == "write") continue;
      out.push_back(call);
    }
    return out;
  }
};

bool isOurTemporaryName(const std::string& path, const std::string& display) {
  const std::string prefix = "/." + display + ".kalendo-";
  const std::size_t slash = path.rfind('/');
  return slash != std::string::npos &&
         path.compare(slash, prefix.size(), prefix) == 0 &&
         path.size() == slash + prefix.size() + 6;
}

// The display file held open by a reader. By default as a C library's fopen
// opens it: sharing reads and writes but not deletion, so that Windows
// refuses to rename anything over it. A board that shares less keeps it from
// being written too.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path,
                    DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE)
      : handle_(CreateFileW(toUtf16(path).c_str(), GENERIC_READ, sharing,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr)) {}
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// A board directory with yesterday's display file and a large occasion
// screen, so that a write can fail part of the way through.
class FileFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 150000; ++i) {
      screen_.push_back(static_cast<char>(i * 13));
    }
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

TEST_F(FileFaultTest, ShortWritesStillWriteEverything) {
  FaultyCalls calls;
  calls.writeChunk = 4093;
  std::string error;
  ASSERT_TRUE(replaceFile(display_, screen_, &error)) << error;
  EXPECT_EQ(readFile(display_), screen_);
  ASSERT_TRUE(replaceFileWithCopy(display_, board_.file("XMAS.BBS"), &error))
      << error;
  EXPECT_EQ(readFile(display_), screen_);
  EXPECT_EQ(board_.entries(),
            (std::vector<std::string>{"HELLO1.BBS", "XMAS.BBS"}));
}

// A plain file placed where the temporary file is about to be created, and
// a hard link to someone else's file: CREATE_NEW refuses both names.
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
      std::filesystem::create_hard_link(victim_, path, ignored);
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
  EXPECT_EQ(readFile(calls.planted[0]), "not yours");
  EXPECT_EQ(readFile(calls.planted[1]), "planted");
}

// The new content is on the disk before its name replaces the old file, and
// the rename is written through (Windows has no folder to flush).
TEST_F(FileFaultTest, FlushesTheFileBeforeTheRename) {
  FaultyCalls calls;
  std::string error;
  ASSERT_TRUE(replaceFile(display_, screen_, &error)) << error;
  EXPECT_EQ(calls.order(), (std::vector<std::string>{"create", "write", "sync",
                                                     "close", "rename"}));
}

// A reader that keeps the display file open makes Windows refuse the rename
// for as long as it does: the new content then goes into the file itself,
// room first, and the temporary file is gone.
TEST_F(FileFaultTest, FileHeldOpenIsUpdatedInPlace) {
  for (const std::string& old : {std::string(kOld), std::string(300000, 'o')}) {
    SCOPED_TRACE(old.size());
    writeFile(display_, old);
    const HeldOpen reader(display_);
    ASSERT_TRUE(reader.isOpen());
    FaultyCalls calls;
    std::string error;
    ASSERT_TRUE(replaceFile(display_, screen_, &error)) << error;
    EXPECT_EQ(readFile(display_), screen_);
    EXPECT_EQ(board_.entries(),
              (std::vector<std::string>{"HELLO1.BBS", "XMAS.BBS"}));
    const std::vector<std::string> order = calls.order();
    const auto update =
        std::find(order.begin(), order.end(), "open for update");
    ASSERT_NE(update, order.end());
    EXPECT_EQ(std::vector<std::string>(update, order.end()),
              (std::vector<std::string>{"open for update", "allocate", "write",
                                        "truncate", "sync", "close"}));
  }
}

// A board that holds the file open without sharing its writing makes
// Windows refuse both the rename and the update in place. The report says
// that the file is busy, not the system's "Access is denied" of the rename;
// the old screen stays and no temporary file is left.
TEST_F(FileFaultTest, FileHeldWithoutSharedWritingIsReportedAsInUse) {
  const std::string expected =
      "cannot replace \"" + display_ +
      "\": the file is in use by another program (the board may be showing "
      "it); try again once it is closed";
  for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::to_string(sharing) +
                   (copy ? ", copying" : ", writing"));
      std::string error;
      {
        const HeldOpen board(display_, sharing);
        ASSERT_TRUE(board.isOpen());
        EXPECT_FALSE(copy ? replaceFileWithCopy(display_,
                                                board_.file("XMAS.BBS"), &error)
                          : replaceFile(display_, screen_, &error));
      }
      EXPECT_EQ(error, expected);
      EXPECT_EQ(readFile(display_), kOld);  // once the board lets it be read
      EXPECT_EQ(board_.entries(),
                (std::vector<std::string>{"HELLO1.BBS", "XMAS.BBS"}));
    }
  }
}

// Windows refuses to rename over a read-only file (wine allows it, so the
// refusal is injected here): the file takes the content in place and stays
// read-only. (wine also lets a read-only file be opened for writing, so the
// lifting of the attribute for the while is not put to the test here.)
TEST_F(FileFaultTest, ReadOnlyFileIsUpdatedInPlaceAndStaysReadOnly) {
  const std::wstring wide = toUtf16(display_);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  const SystemFailure refused = {0, ERROR_ACCESS_DENIED, ""};
  FaultyCalls calls;
  calls.renameError = &refused;
  std::string error;
  const bool replaced = replaceFile(display_, screen_, &error);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the clean-up
  ASSERT_TRUE(replaced) << error;
  EXPECT_EQ(readFile(display_), screen_);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(board_.entries(),
            (std::vector<std::string>{"HELLO1.BBS", "XMAS.BBS"}));
}

// Every name of a file with other hard links shows the new content.
TEST_F(FileFaultTest, FileWithOtherLinksIsUpdatedInPlace) {
  std::error_code linkError;
  std::filesystem::create_hard_link(display_, board_.file("NODE2.BBS"),
                                    linkError);
  ASSERT_FALSE(linkError) << linkError.message();
  std::string error;
  ASSERT_TRUE(replaceFileWithCopy(display_, board_.file("XMAS.BBS"), &error))
      << error;
  EXPECT_EQ(readFile(display_), screen_);
  EXPECT_EQ(readFile(board_.file("NODE2.BBS")), screen_);
  EXPECT_EQ(board_.entries(),
            (std::vector<std::string>{"HELLO1.BBS", "NODE2.BBS", "XMAS.BBS"}));
}

// No room: nothing is touched. A failure after the first new byte says that
// the file may be incomplete.
TEST_F(FileFaultTest, InPlaceFailuresAreReported) {
  std::error_code linkError;
  std::filesystem::create_hard_link(display_, board_.file("NODE2.BBS"),
                                    linkError);
  ASSERT_FALSE(linkError) << linkError.message();
  const std::string quotedDisplay = "\"" + display_ + "\"";
  const std::string incomplete =
      " (it was being updated in place and may be incomplete)";
  struct Case {
    const char* name;
    std::function<void(FaultyCalls&)> inject;
    std::string expectedError;
    bool oldContentKept;
  } kCases[] = {
      {"no room", [](FaultyCalls& c) { c.allocateError = &kDiskFull; },
       "cannot write " + quotedDisplay + ": " + kDiskFull.text(), true},
      {"write fails part of the way",
       [](FaultyCalls& c) { c.writeBudget = 70000; },
       "cannot write " + quotedDisplay + ": " + kDiskFull.text() + incomplete,
       false},
      {"flush fails", [](FaultyCalls& c) { c.syncError = &kIoError; },
       "cannot write " + quotedDisplay + ": " + kIoError.text() + incomplete,
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    writeFile(display_, kOld);
    FaultyCalls calls;
    c.inject(calls);
    std::string error;
    EXPECT_FALSE(replaceFile(display_, screen_, &error));
    EXPECT_EQ(error, c.expectedError);
    if (c.oldContentKept) {
      EXPECT_EQ(readFile(display_), kOld);
    }
    EXPECT_TRUE(calls.created.empty());
  }
}

}  // namespace
}  // namespace kalendo

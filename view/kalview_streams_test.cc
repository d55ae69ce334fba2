// The built kalview on files that are no ordinary screen: a FIFO with no
// writer, a directory, a huge file and an endless device. It never waits on
// the open, shows what it reads as it reads it, and its memory stays the
// same whatever the size of the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::ProgramResult;
using testing::runProgram;
using testing::TemporaryDirectory;
using testing::writeFile;

// A guard, so that a kalview that reads without bound fails instead of
// taking the machine's memory. AddressSanitizer reserves far more address
// space than this, so its builds go without.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t kAddressSpaceGuard = RLIM_INFINITY;
#else
constexpr rlim_t kAddressSpaceGuard = rlim_t{1} << 30;
#endif

struct KalviewRun {
  long peakKiB = 0;  // the most memory kalview held at once
  long shown = 0;    // bytes read from its output
  int signal = 0;    // what ended it, if a signal did
  int exitStatus = -1;
};

// Runs kalview on `file` with its output read and dropped. With
// `interruptAfter`, sends SIGINT once that many bytes have been shown; with
// `closeAfter`, stops reading and closes the pipe then, as `head` does, and
// kills kalview with SIGKILL if it has not ended 20 seconds later.
KalviewRun runKalview(const std::string& file, long interruptAfter = 0,
                      long closeAfter = 0) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  // AddressSanitizer would keep freed memory aside and count it as held.
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string before = options ? options : "";
  setenv("ASAN_OPTIONS", (before + ":quarantine_size_mb=0").c_str(), 1);
  // Spawned, not forked (a forked test program does not survive under
  // qemu-user); the child inherits the guard from this process, which holds
  // it only for the spawn. (qemu-user passes no memory limit on to a
  // program, so there it guards nothing.)
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  rlimit unguarded{};
  getrlimit(RLIMIT_AS, &unguarded);
  const rlimit guard = {std::min(kAddressSpaceGuard, unguarded.rlim_max),
                        unguarded.rlim_max};
  setrlimit(RLIMIT_AS, &guard);
  const char* args[] = {KALVIEW_PROGRAM, file.c_str(), nullptr};
  pid_t child = -1;
  const int failed = posix_spawn(&child, KALVIEW_PROGRAM, &actions, nullptr,
                                 const_cast<char* const*>(args), environ);
  setrlimit(RLIMIT_AS, &unguarded);
  if (options) {
    setenv("ASAN_OPTIONS", before.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) std::abort();
  close(out[1]);
  KalviewRun run;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    run.shown += got;
    if (interruptAfter > 0 && run.shown >= interruptAfter) {
      kill(child, SIGINT);
      interruptAfter = 0;
    }
    if (closeAfter > 0 && run.shown >= closeAfter) break;
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  bool reaped = false;
  if (closeAfter > 0) {
    for (int tenths = 0; tenths < 200 && !reaped; ++tenths) {
      reaped = wait4(child, &status, WNOHANG, &usage) == child;
      if (!reaped) usleep(100000);
    }
    if (!reaped) kill(child, SIGKILL);
  }
  if (!reaped) wait4(child, &status, 0, &usage);
  run.peakKiB = usage.ru_maxrss;
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

TEST(KalviewStreamsTest, MemoryStaysFlatOnHugeAndEndlessFiles) {
  TemporaryDirectory directory;
  writeFile(directory.file("small.bbs"), "@CLS@\r\n@1E@Hello\r\n");
  // 16 MiB of NUL bytes without a line end, sparse on the disk.
  const std::string huge = directory.file("huge.bbs");
  const int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 16 << 20), 0);
  close(fd);

  const KalviewRun small = runKalview(directory.file("small.bbs"));
  ASSERT_EQ(small.exitStatus, 0);
  const KalviewRun big = runKalview(huge);
  EXPECT_EQ(big.exitStatus, 0);
  EXPECT_GE(big.shown, 16 << 20);  // every byte shown (a NUL as a blank)
  // Holding the file would take 16 MiB more than the small one did.
  EXPECT_LT(big.peakKiB, small.peakKiB + 6 * 1024)
      << "small " << small.peakKiB << " KiB";

  // /dev/zero never ends: output comes all the same, memory stays flat,
  // and an interrupt ends it.
  const KalviewRun endless = runKalview("/dev/zero", 8 << 20);
  EXPECT_EQ(endless.signal, SIGINT);
  EXPECT_GE(endless.shown, 8 << 20);
  EXPECT_LT(endless.peakKiB, small.peakKiB + 6 * 1024)
      << "small " << small.peakKiB << " KiB";
}

// `kalview FILE | head`: once the reader has gone, the first failed write
// ends kalview with the write error, even on a file that never ends.
TEST(KalviewStreamsTest, StopsAtTheFirstFailedWrite) {
  const KalviewRun endless = runKalview("/dev/zero", 0, 1 << 20);
  EXPECT_EQ(endless.signal, 0) << "still writing 20 s after the reader went";
  EXPECT_EQ(endless.exitStatus, 1);
}

TEST(KalviewStreamsTest, FifoWithoutWriterAndDirectoryNeverWait) {
  TemporaryDirectory directory;
  ASSERT_EQ(mkfifo(directory.file("fifo").c_str(), 0644), 0);
  mkdir(directory.file("folder").c_str(), 0755);
  struct Case {
    const char* file;
    std::vector<std::string> options;
    int exitStatus;
    std::string standardError;
  } kCases[] = {
      {"fifo", {}, 0, ""},  // no writer: an empty file
      {"folder", {}, 1, "kalview: cannot read \"folder\": Is a directory\n"},
      {"missing",
       {},
       1,
       "kalview: cannot open \"missing\": No such file or directory\n"},
      // Another dialect is read whole, so an endless file is cut short.
      {"/dev/zero",
       {"--dialect", "ansi"},
       1,
       "kalview: cannot read \"/dev/zero\": larger than 1048576 bytes, more "
       "than a screen in this dialect\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    // `timeout` only as a guard: a kalview that waits on the open fails
    // here rather than hanging the suite.
    std::vector<std::string> argv = {"timeout", "20", KALVIEW_PROGRAM};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(c.file);
    const ProgramResult result = runProgram(argv, directory.path());
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.standardError, c.standardError);
    EXPECT_EQ(result.standardOutput, "");
  }
}

}  // namespace
}  // namespace kalendo

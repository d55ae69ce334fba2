// A library preloaded into a program under test (LD_PRELOAD) that records
// every fsync and fdatasync it makes, so that a test can see the flushes
// reach the system call and not only the FileCalls seam. Each call appends
// "fsync PATH\n" (or "fdatasync PATH\n"), PATH being what the descriptor
// names at that moment, to the file that KALENDO_SYNC_LOG names, then makes
// the real call.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

void record(const char* call, int fd) {
  const char* log = getenv("KALENDO_SYNC_LOG");
  if (log == nullptr) return;
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  const std::string line =
      std::string(call) + " " +
      (length >= 0 ? std::string(target, static_cast<std::size_t>(length))
                   : "fd " + std::to_string(fd)) +
      "\n";
  const int out = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (out < 0) return;
  // One write with O_APPEND: lines of several processes do not mix.
  if (write(out, line.data(), line.size()) < 0) {
    // Nothing to do: a missing line makes the test fail, which is the point.
  }
  close(out);
}

template <typename Call>
Call realCall(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  record("fsync", fd);
  static const auto real = realCall<int (*)(int)>("fsync");
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  record("fdatasync", fd);
  static const auto real = realCall<int (*)(int)>("fdatasync");
  return real(fd);
}

// The few system calls under safe file replacement, behind a seam so that a
// test can make any of them fail (or stop the process) at a chosen moment.
#ifndef KALENDO_PLATFORM_FILE_CALLS_H_
#define KALENDO_PLATFORM_FILE_CALLS_H_

#include <cstddef>

namespace kalendo {

// Each call behaves like the POSIX call of the same purpose: a negative
// result on failure, with errno set (on Windows, the thread's last-error
// code that GetLastError gives). The base class makes the real calls; a
// test overrides the ones it wants to fail.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  // Creates `path` exclusively (never through an existing name or a symbolic
  // link) for writing, with permissions 0600; gives its descriptor.
  virtual int createExclusive(const char* path);
  virtual std::ptrdiff_t read(int fd, char* buffer, std::size_t size);
  virtual std::ptrdiff_t write(int fd, const char* data, std::size_t size);
  // Flushes the file's content to the disk.
  virtual int sync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  // Opens the existing regular file `path` for writing in place, without
  // following a symbolic link and without waiting on a FIFO or a device.
  virtual int openForUpdate(const char* path);
  // Makes sure the disk holds room for the file's first `size` bytes.
  virtual int allocate(int fd, std::size_t size);
  virtual int truncate(int fd, std::size_t size);
  // Opens the folder `path` for reading, so that it can be flushed (sync)
  // after a rename in it.
  virtual int openDirectory(const char* path);
};

// The calls that replaceFile and replaceFileWithCopy make: the real ones
// unless setFileCalls has put others in their place.
FileCalls& fileCalls();

// Puts `calls` (not owned; nullptr for the real calls) in place for every
// later replacement in this process. For tests and test-only programs.
void setFileCalls(FileCalls* calls);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_FILE_CALLS_H_

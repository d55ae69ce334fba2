// Whole-file reads and safe whole-file replacement. A replaced file is
// always either its complete old content or its complete new content: the
// new content goes to a temporary file beside it, is flushed to disk and is
// renamed over the old one.
#ifndef KALENDO_PLATFORM_FILE_IO_H_
#define KALENDO_PLATFORM_FILE_IO_H_

#include <string>
#include <string_view>

namespace kalendo {

// Reads the whole file at `path` into `contents`. False, with the reason in
// `error` ("cannot open \"PATH\": REASON"), when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string* contents,
                   std::string* error);

// True when there is nothing at `path`: no such file, or a symbolic link to
// nothing. False when something is there, readable or not, and when the path
// cannot be looked up for another reason (which reading it will then report).
bool isMissing(const std::string& path);

// True when something is at `path` (through a symbolic link, at its
// target). False when nothing is there and when the path cannot be looked
// up: the opposite of isMissing only where a look-up gives an answer.
bool isPresent(const std::string& path);

// True when `path` is a regular file (or a link to one) that can be opened
// for reading. Never waits: a FIFO or a device is simply not one.
bool isReadableFile(const std::string& path);

// The character that separates folders in a path on this system.
char directorySeparator();

// True when `path` names a folder (or a link to one). An empty path is the
// current folder.
bool isDirectory(const std::string& path);

// The folder that `path` lies in, as a path: "." when it names none.
std::string parentDirectory(const std::string& path);

// Replaces the file at `path` by `contents`. A file that is a symbolic link
// has its target replaced, and an existing file keeps its permission bits.
// False, with the reason in `error`, on any failure; the file at `path` is
// then as it was and no temporary file is left.
bool replaceFile(const std::string& path, std::string_view contents,
                 std::string* error);

// Replaces the file at `destination` by a byte-for-byte copy of `source`, in
// the same safe way as replaceFile.
bool replaceFileWithCopy(const std::string& destination,
                         const std::string& source, std::string* error);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_FILE_IO_H_

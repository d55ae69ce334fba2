#include "platform/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace kalendo {
namespace {

// The reason of the first failed write. The C library keeps only a flag, and
// a large write that fails may leave nothing in the buffer for the final
// flush to fail on again.
int gFirstError = 0;

void noteError(int reason) {
  if (gFirstError == 0) gFirstError = reason != 0 ? reason : EIO;
}

}  // namespace

void writeStandardOutput(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    noteError(errno);
  }
}

void flushStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0) noteError(errno);
}

bool standardOutputFailed() {
  // ferror too: a console writing to stdout through stdio directly.
  return gFirstError != 0 || std::ferror(stdout);
}

bool closeStandardOutput(std::string* error) {
  flushStandardOutput();
  if (std::ferror(stdout)) noteError(0);
  errno = 0;
  if (std::fclose(stdout) != 0) noteError(errno);
  if (gFirstError == 0) return true;
  *error = std::generic_category().message(gFirstError);
  return false;
}

int finishStandardOutput(std::string_view program, int status) {
  std::string error;
  if (!closeStandardOutput(&error)) {
    std::fprintf(stderr, "%.*s: write error: %s\n",
                 static_cast<int>(program.size()), program.data(),
                 error.c_str());
    return 1;
  }
  return status;
}

}  // namespace kalendo

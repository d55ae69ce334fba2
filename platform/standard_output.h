// Standard output, written through its buffer, and its end, where a failed
// write shows.
#ifndef KALENDO_PLATFORM_STANDARD_OUTPUT_H_
#define KALENDO_PLATFORM_STANDARD_OUTPUT_H_

#include <string>
#include <string_view>

namespace kalendo {

// Writes `text` to standard output, keeping the reason of the first write
// that fails for closeStandardOutput.
void writeStandardOutput(std::string_view text);

// Flushes standard output, keeping the reason of a failure as above.
void flushStandardOutput();

// True once a write to standard output has failed (the reader of a pipe
// gone, a full disk), so that a long output can stop there.
bool standardOutputFailed();

// Flushes and closes standard output, so that a write that failed on the way
// (a full disk under a log file, /dev/full, a pipe whose reader has gone) is
// noticed. False, with the system's reason in `error`, when any write to it
// failed. Call it once, last; nothing may be written to standard output
// afterwards.
bool closeStandardOutput(std::string* error);

// Closes standard output as closeStandardOutput does and gives the program's
// exit status: `status`, or 1 after "PROGRAM: write error: REASON" on
// standard error when a write to standard output failed.
int finishStandardOutput(std::string_view program, int status);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_STANDARD_OUTPUT_H_

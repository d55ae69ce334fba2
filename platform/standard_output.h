// Standard output, written through its buffer, and its end, where a failed
// write shows.
#ifndef KALENDO_PLATFORM_STANDARD_OUTPUT_H_
#define KALENDO_PLATFORM_STANDARD_OUTPUT_H_

#include <string>
#include <string_view>

namespace kalendo {

// Writes `text` (UTF-8, lines ended by "\n") to standard output as its
// reader takes text (textForStandardStream in platform/standard_streams.h),
// keeping the reason of the first write that fails for closeStandardOutput.
void writeStandardOutput(std::string_view text);

// Writes `bytes` to standard output as they are, from here on with no
// translation of any later output either (a file's content, as kalview --to
// writes it); a failure is kept as above.
void writeStandardOutputBytes(std::string_view bytes);

// Writes `text` (UTF-8, lines ended by "\n") to standard error as its reader
// takes text.
void writeStandardError(std::string_view text);

// Writes "PROGRAM: MESSAGE" and a line end to standard error as above.
void reportError(std::string_view program, std::string_view message);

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

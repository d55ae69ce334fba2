// Signal dispositions that the programs set before they write any file.
#ifndef KALENDO_PLATFORM_SIGNALS_H_
#define KALENDO_PLATFORM_SIGNALS_H_

namespace kalendo {

// Makes a write beyond the process's file-size limit fail with an error
// (which the file layer reports) instead of ending the process by a signal.
// Does nothing where the platform has no such signal.
void ignoreFileSizeLimitSignal();

// Makes a write to a pipe whose reader has gone fail with an error, which
// the program reports, instead of ending the process silently by a signal.
// Does nothing where the platform has no such signal.
void ignoreBrokenPipeSignal();

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_SIGNALS_H_

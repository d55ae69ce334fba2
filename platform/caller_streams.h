// A door's caller on standard input and output: the terminal's modes set
// raw while the door runs and put back after it, on every way out; bytes
// read with a time limit; a hang-up seen within a second.
#ifndef KALENDO_PLATFORM_CALLER_STREAMS_H_
#define KALENDO_PLATFORM_CALLER_STREAMS_H_

#include <cstdint>
#include <string_view>

namespace kalendo {

// One per process. While it lives, a terminal on standard input reads each
// byte as it is typed, with no echo, no line editing and no signal keys,
// and a hang-up or termination signal makes read() give kHungUp instead
// of ending the process.
class CallerStreams {
 public:
  static constexpr int kNothing = -1;
  static constexpr int kHungUp = -2;

  CallerStreams();
  // Puts the terminal's modes and the signals' handlers back.
  ~CallerStreams();
  CallerStreams(const CallerStreams&) = delete;
  CallerStreams& operator=(const CallerStreams&) = delete;

  // The next byte, waiting at most `milliseconds`; kNothing when none came,
  // kHungUp at end of input, on a read error or after a hang-up signal.
  int read(int milliseconds);
  // Writes all of `bytes` to standard output; false when that fails (the
  // caller hung up, a broken pipe) or no byte has gone through for 30
  // seconds (a host or terminal that takes no more).
  bool write(std::string_view bytes);
  // Milliseconds on a steady clock.
  std::int64_t now() const;
};

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_CALLER_STREAMS_H_

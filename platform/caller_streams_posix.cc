#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iterator>

#include "platform/caller_streams.h"

namespace kalendo {
namespace {

// The signals that mean the caller or the host is gone: they end the
// door's loop, so that the terminal is put back on the way out.
constexpr int kHangUpSignals[] = {SIGHUP, SIGTERM, SIGINT};

volatile sig_atomic_t gHungUp = 0;
struct sigaction gSavedActions[std::size(kHangUpSignals)];
struct sigaction gSavedAlarm;
termios gSavedModes;
bool gModesChanged = false;

void noteHangUp(int) { gHungUp = 1; }

// Only there to end a write that blocks: a host or terminal that takes no
// more bytes.
void interruptWrite(int) {}

// The longest one poll waits, so that a signal that comes just before it
// starts is seen soon all the same.
constexpr int kPollSlice = 200;

// A caller whose side takes no byte for this long is gone, as on a socket.
constexpr std::int64_t kStalledWrite = 30 * 1000;

// Arms (or, with 0, disarms) a timer that interrupts a blocked write every
// `milliseconds`, again and again, so that one that fires just before the
// write starts is followed by another.
void interruptWritesEvery(int milliseconds) {
  itimerval timer = {};
  timer.it_interval.tv_usec = milliseconds * 1000;
  timer.it_value.tv_usec = milliseconds * 1000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

CallerStreams::CallerStreams() {
  gHungUp = 0;
  for (std::size_t i = 0; i < std::size(kHangUpSignals); ++i) {
    struct sigaction ours = {};
    ours.sa_handler = noteHangUp;
    sigemptyset(&ours.sa_mask);
    sigaction(kHangUpSignals[i], &ours, &gSavedActions[i]);
  }
  struct sigaction alarm = {};
  alarm.sa_handler = interruptWrite;  // no SA_RESTART: the write returns
  sigemptyset(&alarm.sa_mask);
  sigaction(SIGALRM, &alarm, &gSavedAlarm);
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &gSavedModes) == 0) {
    termios raw = gSavedModes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | ISTRIP);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gModesChanged = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
}

CallerStreams::~CallerStreams() {
  if (gModesChanged) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  gModesChanged = false;
  for (std::size_t i = 0; i < std::size(kHangUpSignals); ++i) {
    sigaction(kHangUpSignals[i], &gSavedActions[i], nullptr);
  }
  sigaction(SIGALRM, &gSavedAlarm, nullptr);
}

int CallerStreams::read(int milliseconds) {
  const std::int64_t until = now() + milliseconds;
  for (;;) {
    if (gHungUp) return kHungUp;
    const std::int64_t left = until - now();
    if (left <= 0) return kNothing;
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(
        &input, 1, static_cast<int>(left < kPollSlice ? left : kPollSlice));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return kHungUp;
    }
    if (ready == 0) continue;
    unsigned char byte = 0;
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return kHungUp;  // end of input, or the line is gone
  }
}

bool CallerStreams::write(std::string_view bytes) {
  std::int64_t progress = now();
  bool written = true;
  interruptWritesEvery(kPollSlice);
  while (!bytes.empty()) {
    if (gHungUp || now() - progress >= kStalledWrite) {
      written = false;
      break;
    }
    const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      written = false;
      break;
    }
    if (put > 0) progress = now();
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  interruptWritesEvery(0);
  return written;
}

std::int64_t CallerStreams::now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace kalendo

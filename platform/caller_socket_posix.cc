#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>

#include "platform/caller_socket.h"

namespace kalendo {
namespace {

// The signals that mean the caller or the host is gone.
constexpr int kHangUpSignals[] = {SIGHUP, SIGTERM, SIGINT};

volatile sig_atomic_t gHungUp = 0;

void noteHangUp(int) { gHungUp = 1; }

// The longest one poll waits, so that a signal that comes just before it
// starts is seen soon all the same.
constexpr int kPollSlice = 200;
// How long a write may make no progress before the caller counts as gone:
// a caller who reads nothing while the door writes holds no node for long,
// however long the idle limit (a minute at the least).
constexpr std::int64_t kStalledWrite = 30 * 1000;
// How long a connection to the loopback may take to be accepted.
constexpr int kConnectWait = 10 * 1000;

std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class PosixCallerSocket final : public CallerSocket {
 public:
  // `owned`: the door made the connection, and closes it at the end.
  PosixCallerSocket(int descriptor, bool owned)
      : descriptor_(descriptor), owned_(owned) {
    gHungUp = 0;
    for (std::size_t i = 0; i < std::size(kHangUpSignals); ++i) {
      struct sigaction ours = {};
      ours.sa_handler = noteHangUp;
      sigemptyset(&ours.sa_mask);
      sigaction(kHangUpSignals[i], &ours, &saved_[i]);
    }
  }

  ~PosixCallerSocket() override {
    for (std::size_t i = 0; i < std::size(kHangUpSignals); ++i) {
      sigaction(kHangUpSignals[i], &saved_[i], nullptr);
    }
    // An inherited socket stays open for the host, whose caller goes back
    // to the board.
    if (owned_) close(descriptor_);
  }

  int read(int milliseconds) override {
    if (next_ < filled_) return buffer_[next_++];
    const std::int64_t until = now() + milliseconds;
    for (;;) {
      if (gHungUp || gone_) return kHungUp;
      const std::int64_t left = until - now();
      if (left <= 0) return kNothing;
      pollfd input = {descriptor_, POLLIN, 0};
      const int ready = poll(
          &input, 1, static_cast<int>(left < kPollSlice ? left : kPollSlice));
      if (ready < 0) {
        if (errno == EINTR) continue;
        return hungUp();
      }
      if (ready == 0) continue;
      // The descriptor's own flags are the host's too: each call asks not
      // to wait instead.
      const ssize_t got = recv(descriptor_, buffer_, sizeof buffer_,
                               MSG_DONTWAIT | MSG_NOSIGNAL);
      if (got > 0) {
        filled_ = static_cast<std::size_t>(got);
        next_ = 1;
        return buffer_[0];
      }
      if (got < 0 &&
          (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        continue;
      }
      return hungUp();  // closed by the peer, reset, or gone
    }
  }

  bool write(std::string_view bytes) override {
    std::int64_t progress = now();
    while (!bytes.empty()) {
      if (gHungUp || gone_) return false;
      const ssize_t put = send(descriptor_, bytes.data(), bytes.size(),
                               MSG_DONTWAIT | MSG_NOSIGNAL);
      if (put > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(put));
        progress = now();
        continue;
      }
      if (put < 0 && errno == EINTR) continue;
      if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        hungUp();  // EPIPE, ECONNRESET and the like
        return false;
      }
      // The caller reads no more for now: wait until the socket takes
      // bytes again, but not for ever.
      if (now() - progress >= kStalledWrite) {
        hungUp();
        return false;
      }
      pollfd output = {descriptor_, POLLOUT, 0};
      if (poll(&output, 1, kPollSlice) < 0 && errno != EINTR) {
        hungUp();
        return false;
      }
    }
    return true;
  }

  std::int64_t now() const override { return steadyMilliseconds(); }

 private:
  int hungUp() {
    gone_ = true;
    return kHungUp;
  }

  int descriptor_;
  bool owned_;
  bool gone_ = false;
  struct sigaction saved_[std::size(kHangUpSignals)];
  unsigned char buffer_[512];
  std::size_t filled_ = 0, next_ = 0;
};

}  // namespace

std::unique_ptr<CallerSocket> CallerSocket::adopt(long long handle,
                                                  std::string* error) {
  const std::string name = "handle " + std::to_string(handle);
  struct stat status {};
  if (handle < 0 || handle > 0x7FFFFFFF ||
      fstat(static_cast<int>(handle), &status) != 0) {
    *error = name + " is no open socket: no file is open by that number";
    return nullptr;
  }
  const int descriptor = static_cast<int>(handle);
  if (!S_ISSOCK(status.st_mode)) {
    *error = name + " is no open socket: it is " +
             (S_ISREG(status.st_mode)    ? "a file"
              : S_ISDIR(status.st_mode)  ? "a folder"
              : S_ISFIFO(status.st_mode) ? "a pipe"
              : S_ISCHR(status.st_mode)  ? "a device"
                                         : "no socket");
    return nullptr;
  }
  int type = 0;
  socklen_t length = sizeof type;
  if (getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) != 0 ||
      type != SOCK_STREAM) {
    *error = name + " is no connected stream socket, as a caller's is";
    return nullptr;
  }
  return std::make_unique<PosixCallerSocket>(descriptor, false);
}

std::unique_ptr<CallerSocket> CallerSocket::connectLoopback(
    int port, std::string* error) {
  const std::string where =
      "port " + std::to_string(port) + " on the loopback (127.0.0.1)";
  const int descriptor =
      socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) {
    *error = "cannot make a socket for " + where + ": " + std::strerror(errno);
    return nullptr;
  }
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int failure = 0;
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address),
              sizeof address) != 0) {
    failure = errno;
    if (failure == EINPROGRESS) {
      // A listener whose queue is full: the connection waits, not for ever.
      pollfd done = {descriptor, POLLOUT, 0};
      int ready = 0;
      do {
        ready = poll(&done, 1, kConnectWait);
      } while (ready < 0 && errno == EINTR);
      socklen_t length = sizeof failure;
      if (ready == 0) {
        failure = ETIMEDOUT;
      } else if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &failure,
                            &length) != 0) {
        failure = errno;
      }
    }
  }
  // A host that took the connection and dropped it at once: the caller is
  // gone, which the first read or write finds.
  if (failure == ECONNRESET || failure == EPIPE) failure = 0;
  if (failure != 0) {
    close(descriptor);
    *error = "cannot connect to " + where + ": " + std::strerror(failure);
    return nullptr;
  }
  return std::make_unique<PosixCallerSocket>(descriptor, true);
}

}  // namespace kalendo

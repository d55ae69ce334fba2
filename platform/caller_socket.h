// A door's caller on a TCP socket: the socket handle a host passed on in
// DOOR32.SYS (comm type 2), or a connection the door makes to a port on the
// loopback that the host listens on. Bytes read with a time limit; a
// hang-up (the peer closed or reset the connection, a hang-up or
// termination signal) seen within a second.
#ifndef KALENDO_PLATFORM_CALLER_SOCKET_H_
#define KALENDO_PLATFORM_CALLER_SOCKET_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kalendo {

class CallerSocket {
 public:
  static constexpr int kNothing = -1;
  static constexpr int kHungUp = -2;

  // The open socket `handle` that the host passed on (a descriptor on POSIX,
  // a SOCKET on Windows), which the door uses and leaves to the host; none,
  // with the reason in `error`, when `handle` is no open socket.
  static std::unique_ptr<CallerSocket> adopt(long long handle,
                                             std::string* error);
  // A TCP connection to `port` on the loopback; none, with the reason in
  // `error`, when nothing listens there.
  static std::unique_ptr<CallerSocket> connectLoopback(int port,
                                                       std::string* error);

  virtual ~CallerSocket() = default;
  // The next byte, waiting at most `milliseconds`; kNothing when none came,
  // kHungUp at end of input, on a reset or read error, or after a hang-up
  // signal.
  virtual int read(int milliseconds) = 0;
  // Writes all of `bytes`; false when the caller is gone.
  virtual bool write(std::string_view bytes) = 0;
  // Milliseconds on a steady clock.
  virtual std::int64_t now() const = 0;
};

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_CALLER_SOCKET_H_

// The caller on a Winsock socket: the inheritable socket handle that a host
// on Windows passes on in DOOR32.SYS, or a connection to a port on the
// loopback.
#include <winsock2.h>

#include <algorithm>
#include <chrono>

#include "platform/caller_socket.h"
#include "platform/utf16_windows.h"

namespace kalendo {
namespace {

// The longest single wait, so that a hang-up noted meanwhile is seen soon.
constexpr int kPollSlice = 200;
// A caller that takes no byte for this long is taken for gone, so that a
// connection that stops reading never holds the node for ever.
constexpr int kStallMilliseconds = 30 * 1000;
// What one send hands over: little enough to fit in the room that a
// writable socket has, so that a blocking socket does not block on it.
constexpr std::size_t kSendChunk = 1024;

volatile LONG gHungUp = 0;

// A closed console window, a log-off or Ctrl-C: the caller is gone.
BOOL WINAPI noteHangUp(DWORD) {
  InterlockedExchange(&gHungUp, 1);
  return TRUE;
}

// Winsock, started once for the process; the reason in `error` when it
// cannot be.
bool startWinsock(std::string* error) {
  static const int started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
  }();
  if (started == 0) return true;
  *error = "Winsock cannot be started: " + windowsErrorText(started);
  return false;
}

std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits at most `milliseconds` for `socket` to be readable (`forWriting`
// false) or writable: 1 when it is, 0 when the time ran out, -1 when the
// socket cannot be waited on (closed under us).
int waitFor(SOCKET socket, bool forWriting, int milliseconds) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  timeval wait = {milliseconds / 1000, (milliseconds % 1000) * 1000};
  const int ready = select(0, forWriting ? nullptr : &set,
                           forWriting ? &set : nullptr, nullptr, &wait);
  if (ready == SOCKET_ERROR) return -1;
  return ready > 0 ? 1 : 0;
}

class WindowsCallerSocket final : public CallerSocket {
 public:
  // `owned`: the door made this descriptor (its connection, or its own
  // duplicate of the host's socket) and closes it. The send time-out is put
  // back as it was, for the host that goes on with the socket.
  WindowsCallerSocket(SOCKET socket, bool owned)
      : socket_(socket), owned_(owned) {
    int length = sizeof savedSendTimeout_;
    savedSendTimeoutKnown_ =
        getsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO,
                   reinterpret_cast<char*>(&savedSendTimeout_), &length) == 0;
    // A bound on a send that blocks all the same (a send on a blocking
    // socket waits until its bytes are taken).
    const DWORD timeout = kStallMilliseconds;
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO,
               reinterpret_cast<const char*>(&timeout), sizeof timeout);
    gHungUp = 0;
    SetConsoleCtrlHandler(noteHangUp, TRUE);
  }

  ~WindowsCallerSocket() override {
    SetConsoleCtrlHandler(noteHangUp, FALSE);
    if (savedSendTimeoutKnown_) {
      setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO,
                 reinterpret_cast<const char*>(&savedSendTimeout_),
                 sizeof savedSendTimeout_);
    }
    if (owned_) closesocket(socket_);
  }

  int read(int milliseconds) override {
    if (next_ < end_) return static_cast<unsigned char>(buffer_[next_++]);
    const std::int64_t until = now() + milliseconds;
    for (;;) {
      if (gHungUp || hungUp_) return kHungUp;
      const std::int64_t left = until - now();
      if (left <= 0) return kNothing;
      const int ready =
          waitFor(socket_, false,
                  static_cast<int>(std::min<std::int64_t>(left, kPollSlice)));
      if (ready < 0) return hangUp();
      if (ready == 0) continue;
      const int got = recv(socket_, buffer_, sizeof buffer_, 0);
      if (got > 0) {
        next_ = 1;
        end_ = got;
        return static_cast<unsigned char>(buffer_[0]);
      }
      if (got == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
        continue;  // a socket the host made non-blocking
      }
      return hangUp();  // closed, reset or failed
    }
  }

  bool write(std::string_view bytes) override {
    std::int64_t progress = now();
    while (!bytes.empty()) {
      if (gHungUp || hungUp_) return false;
      if (now() - progress >= kStallMilliseconds) return gone();
      const int ready = waitFor(socket_, true, kPollSlice);
      if (ready < 0) return gone();
      if (ready == 0) continue;
      const int size =
          static_cast<int>(std::min<std::size_t>(bytes.size(), kSendChunk));
      const int put = send(socket_, bytes.data(), size, 0);
      if (put == SOCKET_ERROR) {
        if (WSAGetLastError() == WSAEWOULDBLOCK) continue;
        return gone();
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
      progress = now();
    }
    return true;
  }

  std::int64_t now() const override { return steadyMilliseconds(); }

 private:
  // The caller is gone: every read and write after says so.
  int hangUp() {
    hungUp_ = true;
    return kHungUp;
  }
  bool gone() {
    hungUp_ = true;
    return false;
  }

  SOCKET socket_;
  bool owned_;
  bool hungUp_ = false;
  DWORD savedSendTimeout_ = 0;
  bool savedSendTimeoutKnown_ = false;
  char buffer_[512];
  int next_ = 0;
  int end_ = 0;
};

}  // namespace

std::unique_ptr<CallerSocket> CallerSocket::adopt(long long handle,
                                                  std::string* error) {
  if (!startWinsock(error)) return nullptr;
  const std::string named = "socket handle " + std::to_string(handle);
  if (handle < 0) {
    *error = named + " is not an open socket";
    return nullptr;
  }
  SOCKET socket = static_cast<SOCKET>(handle);
  bool duplicate = false;
  int type = 0;
  int length = sizeof type;
  if (getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type),
                 &length) != 0) {
    const int refused = WSAGetLastError();
    // A Winsock that knows only the sockets its own process made (wine's)
    // refuses an inherited one that the system holds all the same; a
    // duplicate that the door makes of it for itself is one it knows. For
    // anything but a socket the duplicate fails too.
    WSAPROTOCOL_INFOW protocol;
    socket = INVALID_SOCKET;
    if (WSADuplicateSocketW(static_cast<SOCKET>(handle), GetCurrentProcessId(),
                            &protocol) == 0) {
      socket =
          WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO,
                     &protocol, 0, WSA_FLAG_OVERLAPPED);
    }
    if (socket == INVALID_SOCKET ||
        getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type),
                   &length) != 0) {
      if (socket != INVALID_SOCKET) closesocket(socket);
      *error = named + " is not an open socket: " +
               windowsErrorText(static_cast<unsigned long>(refused));
      return nullptr;
    }
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT,
                         0);
    duplicate = true;
  }
  if (type != SOCK_STREAM) {
    if (duplicate) closesocket(socket);
    *error = named + " is not a stream socket, as a caller's connection is";
    return nullptr;
  }
  return std::make_unique<WindowsCallerSocket>(socket, duplicate);
}

std::unique_ptr<CallerSocket> CallerSocket::connectLoopback(
    int port, std::string* error) {
  if (!startWinsock(error)) return nullptr;
  const std::string named = "port " + std::to_string(port) + " on 127.0.0.1";
  if (port < 1 || port > 65535) {
    *error = "cannot connect to " + named + ": no TCP port (1 to 65535)";
    return nullptr;
  }
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) {
    *error = "cannot connect to " + named + ": " +
             windowsErrorText(static_cast<unsigned long>(WSAGetLastError()));
    return nullptr;
  }
  // Not handed on to any program the door might start.
  SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT,
                       0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address),
              sizeof address) != 0) {
    *error = "cannot connect to " + named + ": " +
             windowsErrorText(static_cast<unsigned long>(WSAGetLastError()));
    closesocket(socket);
    return nullptr;
  }
  return std::make_unique<WindowsCallerSocket>(socket, true);
}

}  // namespace kalendo

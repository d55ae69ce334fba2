// The door's caller on a Winsock socket: what adopt() and connectLoopback()
// refuse, the bytes both ways, the hang-ups, and a caller that stops
// reading.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <memory>
#include <string>

#include "platform/caller_socket.h"
#include "platform/utf16_windows.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

void startWinsock() {
  WSADATA data;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
}

// A socket listening on a free port of the loopback.
SOCKET listenOnLoopback(int* port) {
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  if (listener == INVALID_SOCKET ||
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) !=
          0 ||
      listen(listener, 4) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) !=
          0) {
    ADD_FAILURE() << "no listening socket: " << WSAGetLastError();
    return INVALID_SOCKET;
  }
  *port = ntohs(address.sin_port);
  return listener;
}

SOCKET connectTo(int port) {
  const SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(connection, reinterpret_cast<sockaddr*>(&address),
              sizeof address) != 0) {
    ADD_FAILURE() << "cannot connect: " << WSAGetLastError();
  }
  return connection;
}

// Reads from `socket` until `count` bytes came or it ends.
std::string receive(SOCKET socket, std::size_t count) {
  std::string got;
  char buffer[4096];
  while (got.size() < count) {
    const int size = recv(socket, buffer, sizeof buffer, 0);
    if (size <= 0) break;
    got.append(buffer, static_cast<std::size_t>(size));
  }
  return got;
}

// Ends the connection at once with a reset in place of the orderly close.
void reset(SOCKET socket) {
  linger abort = {1, 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&abort),
             sizeof abort);
  closesocket(socket);
}

// The door's end of a loopback connection, as the host hands it on or as
// the door makes it, and the caller's end.
struct Connection {
  std::unique_ptr<CallerSocket> door;
  SOCKET caller = INVALID_SOCKET;
  SOCKET hostsHandle = INVALID_SOCKET;  // the adopted socket, when adopted
};

Connection connectionBy(bool adopted) {
  Connection made;
  int port = 0;
  const SOCKET listener = listenOnLoopback(&port);
  std::string error;
  if (adopted) {
    made.caller = connectTo(port);
    made.hostsHandle = accept(listener, nullptr, nullptr);
    made.door =
        CallerSocket::adopt(static_cast<long long>(made.hostsHandle), &error);
  } else {
    made.door = CallerSocket::connectLoopback(port, &error);
    made.caller = accept(listener, nullptr, nullptr);
  }
  EXPECT_NE(made.door, nullptr) << error;
  closesocket(listener);
  return made;
}

class CallerSocketTest : public ::testing::Test {
 protected:
  void SetUp() override { startWinsock(); }
};

// Each case on a socket the host hands on and on one the door connects.
class CallerSocketConnectionTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { startWinsock(); }
};

TEST_F(CallerSocketTest, AdoptRefusesWhatIsNoConnectedStreamSocket) {
  testing::TemporaryDirectory scratch;
  testing::writeFile(scratch.file("DOOR32.SYS"), "2\r\n");
  const HANDLE file =
      CreateFileW(toUtf16(scratch.file("DOOR32.SYS")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const SOCKET datagrams = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  ASSERT_NE(datagrams, INVALID_SOCKET);
  // A socket's handle once the socket is closed (made last, so that no
  // other of these takes its number).
  const SOCKET closed = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  closesocket(closed);
  struct Case {
    long long handle;
    const char* says;
  };
  const Case cases[] = {
      {reinterpret_cast<long long>(file), "is not an open socket: "},
      {static_cast<long long>(closed), "is not an open socket: "},
      {-7, "is not an open socket"},
      {static_cast<long long>(datagrams), "is not a stream socket"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(CallerSocket::adopt(c.handle, &error), nullptr) << c.handle;
    const std::string named = "socket handle " + std::to_string(c.handle);
    EXPECT_EQ(error.rfind(named + " ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos)
        << c.handle << ": " << error;
  }
  CloseHandle(file);
  closesocket(datagrams);
}

TEST_F(CallerSocketTest, ConnectLoopbackNamesAPortWhereNothingListens) {
  // A port that was free a moment ago, its listener closed again.
  int port = 0;
  closesocket(listenOnLoopback(&port));
  for (const int tried : {port, 0, 65536}) {
    std::string error;
    EXPECT_EQ(CallerSocket::connectLoopback(tried, &error), nullptr) << tried;
    EXPECT_EQ(error.rfind("cannot connect to port " + std::to_string(tried) +
                              " on 127.0.0.1: ",
                          0),
              0u)
        << error;
  }
}

TEST_P(CallerSocketConnectionTest, CarriesBytesBothWays) {
  Connection made = connectionBy(GetParam());
  ASSERT_NE(made.door, nullptr);
  EXPECT_EQ(made.door->read(50), CallerSocket::kNothing);
  ASSERT_EQ(send(made.caller, "Q\xff", 2, 0), 2);
  EXPECT_EQ(made.door->read(60000), 'Q');
  EXPECT_EQ(made.door->read(60000), 0xff);
  EXPECT_EQ(made.door->read(50), CallerSocket::kNothing);
  // More than one send takes, so that it goes in pieces.
  std::string screen;
  for (int i = 0; screen.size() < 100000; ++i) {
    screen += "\x1b[2J row " + std::to_string(i) + "\r\n";
  }
  EXPECT_TRUE(made.door->write(screen));
  EXPECT_EQ(receive(made.caller, screen.size()), screen);
  closesocket(made.caller);
  if (made.hostsHandle != INVALID_SOCKET) closesocket(made.hostsHandle);
}

TEST_P(CallerSocketConnectionTest, AHangUpEndsReadsAndWrites) {
  struct Case {
    const char* how;
    void (*hangUp)(SOCKET);
  };
  const Case cases[] = {
      {"closed", [](SOCKET s) { closesocket(s); }},
      {"shut down", [](SOCKET s) { shutdown(s, SD_BOTH); }},
      {"reset", reset},
  };
  for (const Case& c : cases) {
    Connection made = connectionBy(GetParam());
    ASSERT_NE(made.door, nullptr);
    ASSERT_EQ(send(made.caller, "x", 1, 0), 1);
    c.hangUp(made.caller);
    // What came before the hang-up is read first; then the hang-up, long
    // before the time given runs out. A reset may take the byte with it.
    int got = made.door->read(60000);
    if (got == 'x') got = made.door->read(60000);
    EXPECT_EQ(got, CallerSocket::kHungUp) << c.how;
    EXPECT_EQ(made.door->read(60000), CallerSocket::kHungUp) << c.how;
    EXPECT_FALSE(made.door->write("after")) << c.how;
    if (std::string(c.how) == "shut down") closesocket(made.caller);
    made.door.reset();
    if (made.hostsHandle != INVALID_SOCKET) closesocket(made.hostsHandle);
  }
}

TEST_P(CallerSocketConnectionTest, ACallerWhoStopsReadingEndsTheWrite) {
  Connection made = connectionBy(GetParam());
  ASSERT_NE(made.door, nullptr);
  // Far more than the buffers on the way hold: the write gives up once no
  // byte has been taken for a while.
  const std::string flood(64 * 1024 * 1024, 'x');
  EXPECT_FALSE(made.door->write(flood));
  EXPECT_EQ(made.door->read(60000), CallerSocket::kHungUp);
  made.door.reset();
  closesocket(made.caller);
  if (made.hostsHandle != INVALID_SOCKET) closesocket(made.hostsHandle);
}

TEST_F(CallerSocketTest, AnAdoptedSocketIsLeftOpenToTheHost) {
  Connection made = connectionBy(true);
  ASSERT_NE(made.door, nullptr);
  EXPECT_TRUE(made.door->write("door"));
  made.door.reset();
  // The host goes on with the caller after the door.
  ASSERT_EQ(send(made.hostsHandle, " board", 6, 0), 6);
  EXPECT_EQ(receive(made.caller, 10), "door board");
  closesocket(made.caller);
  closesocket(made.hostsHandle);
}

INSTANTIATE_TEST_SUITE_P(AdoptedOrConnected, CallerSocketConnectionTest,
                         ::testing::Bool(), [](const auto& info) {
                           return info.param ? "Adopted" : "Connected";
                         });

}  // namespace
}  // namespace kalendo

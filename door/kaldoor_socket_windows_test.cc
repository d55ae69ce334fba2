// kaldoor.exe as a host on Windows starts a socket door: the caller's end of
// a loopback connection kept, the door's end made inheritable and named in
// DOOR32.SYS (comm type 2), kaldoor.exe started with handles inherited; or
// kaldoor.exe connecting to the host's port (--connect). The caller's
// screen is read from the caller's end; then a key, or a hang-up at each
// point of the screen.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/dialect.h"
#include "platform/utf16_windows.h"
#include "testing/host_interpreter.h"
#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::HostScreen;
using testing::TemporaryDirectory;
using testing::writeFile;

// Far beyond what a start of kaldoor.exe under wine on a loaded machine
// takes; each wait ends as soon as what it waits for has come.
constexpr int kPatience = 120 * 1000;

constexpr char kBoardConfiguration[] = "\r\nOUT.BBS\r\n";

// A DOOR32.SYS for an ANSI caller, Ada, with 30 minutes left on node 1.
std::string door32(int commType, long long handle) {
  return std::to_string(commType) + "\r\n" + std::to_string(handle) +
         "\r\n38400\r\nHost\r\n1\r\nAda\r\nada\r\n10\r\n30\r\n1\r\n1\r\n";
}

void keepFromChildren(SOCKET socket) {
  SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT,
                       0);
}

// Both ends of a connection on the loopback, neither yet inheritable.
struct SocketPair {
  SOCKET caller = INVALID_SOCKET;
  SOCKET door = INVALID_SOCKET;
};

// A socket listening on a free port of the loopback, kept from children.
SOCKET listenOnLoopback(sockaddr_in* address) {
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  keepFromChildren(listener);
  *address = {};
  address->sin_family = AF_INET;
  address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof *address;
  if (bind(listener, reinterpret_cast<sockaddr*>(address), sizeof *address) !=
          0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(address), &length) !=
          0) {
    ADD_FAILURE() << "no listening socket: " << WSAGetLastError();
  }
  return listener;
}

// The connection that comes to `listener` within the patience, kept from
// children; INVALID_SOCKET when none came.
SOCKET acceptWithin(SOCKET listener) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(listener, &readable);
  timeval patience = {kPatience / 1000, 0};
  if (select(0, &readable, nullptr, nullptr, &patience) != 1) {
    return INVALID_SOCKET;
  }
  const SOCKET accepted = accept(listener, nullptr, nullptr);
  keepFromChildren(accepted);
  return accepted;
}

SocketPair loopbackPair() {
  SocketPair pair;
  sockaddr_in address;
  const SOCKET listener = listenOnLoopback(&address);
  pair.caller = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  keepFromChildren(pair.caller);
  if (connect(pair.caller, reinterpret_cast<sockaddr*>(&address),
              sizeof address) != 0) {
    ADD_FAILURE() << "cannot connect: " << WSAGetLastError();
  }
  pair.door = acceptWithin(listener);
  closesocket(listener);
  return pair;
}

// Reads from `socket` into `got` until `enough` says so, the connection
// ends (false, `ended` true) or the patience runs out (false).
template <typename Enough>
bool receiveUntil(SOCKET socket, std::string* got, Enough enough,
                  bool* ended = nullptr) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
  while (!enough(*got)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval slice = {0, 100 * 1000};
    if (select(0, &readable, nullptr, nullptr, &slice) <= 0) continue;
    char buffer[4096];
    const int size = recv(socket, buffer, sizeof buffer, 0);
    if (size <= 0) {
      if (ended != nullptr) *ended = true;
      return false;
    }
    got->append(buffer, static_cast<std::size_t>(size));
  }
  return true;
}

// A pipe whose reading (0) or writing (1) end the child inherits.
void makePipe(HANDLE ends[2], int childEnd) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  ASSERT_TRUE(CreatePipe(&ends[0], &ends[1], &inherit, 0));
  SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
}

void drain(HANDLE handle, std::string* out) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    out->append(buffer, got);
  }
  CloseHandle(handle);
}

// kaldoor.exe started as a host starts a door, every inheritable handle
// handed on (and with --connect `port` when one is given); its standard
// streams on pipes of their own, the input kept open, so that a door that
// read its caller there would wait.
class Door {
 public:
  Door(const std::string& board, const std::string& dropFile, int port = 0) {
    HANDLE in[2], out[2], err[2];
    makePipe(in, 0);
    makePipe(out, 1);
    makePipe(err, 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in[0];
    startup.hStdOutput = out[1];
    startup.hStdError = err[1];
    std::wstring command = L"\"" + toUtf16(KALDOOR_PROGRAM) + L"\" -C \"" +
                           toUtf16(board) + L"\" \"" + toUtf16(dropFile) +
                           L"\"";
    if (port != 0) command += L" --connect " + std::to_wstring(port);
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                              CREATE_NO_WINDOW, nullptr, toUtf16(board).c_str(),
                              &startup, &process_);
    EXPECT_TRUE(started_) << "CreateProcessW: " << GetLastError();
    CloseHandle(in[0]);
    CloseHandle(out[1]);
    CloseHandle(err[1]);
    input_ = in[1];
    output_ = std::thread(drain, out[0], &standardOutput_);
    errors_ = std::thread(drain, err[0], &standardError_);
  }

  ~Door() {
    if (started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, INFINITE);
    }
    finish();
    if (started_) {
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
  }

  // Its exit status once it has ended, within the patience; -1 while it
  // still runs then.
  int exitStatus() {
    if (!started_ ||
        WaitForSingleObject(process_.hProcess, kPatience) != WAIT_OBJECT_0) {
      return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    finish();
    return static_cast<int>(code);
  }

  // What it wrote on its standard streams, once it has ended.
  const std::string& standardOutput() const { return standardOutput_; }
  const std::string& standardError() const { return standardError_; }

 private:
  void finish() {
    if (input_ != nullptr) CloseHandle(input_);
    input_ = nullptr;
    if (output_.joinable()) output_.join();
    if (errors_.joinable()) errors_.join();
  }

  bool started_ = false;
  PROCESS_INFORMATION process_ = {};
  HANDLE input_ = nullptr;
  std::thread output_, errors_;
  std::string standardOutput_, standardError_;
};

// The row's characters, blanks at its end left off (anything beyond ASCII
// as '?').
std::string rowText(const HostScreen& screen, int row) {
  std::string text;
  for (const testing::HostCell& cell : screen.cells[row]) {
    text += cell.glyph < 0x80 ? static_cast<char>(cell.glyph) : '?';
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct LocalDate {
  int year, month, day;
  bool operator==(const LocalDate&) const = default;
};

LocalDate localToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

// What is wrong with `screen` as the month of `today` on a board whose
// weeks start on Sunday: its title, weekdays, and each day in its weekday's
// column, today marked. Empty when nothing is.
std::string monthProblems(const HostScreen& screen, const LocalDate& today) {
  static const char* const kMonths[] = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  std::string problems;
  const std::string title =
      std::string(kMonths[today.month - 1]) + " " + std::to_string(today.year);
  if (rowText(screen, 0) != std::string((79 - title.size()) / 2, ' ') + title) {
    problems += "title: \"" + rowText(screen, 0) + "\"\n";
  }
  if (rowText(screen, 2) !=
      "      Sun       Mon       Tue       Wed       Thu       Fri       Sat") {
    problems += "weekdays: \"" + rowText(screen, 2) + "\"\n";
  }
  using namespace std::chrono;
  const year_month ym{year{today.year}, month{unsigned(today.month)}};
  const unsigned first = weekday{sys_days{ym / 1}}.c_encoding();  // 0 Sunday
  const unsigned days = unsigned((ym / last).day());
  for (unsigned d = 1; d <= days; ++d) {
    const unsigned index = d - 1 + first;
    const std::string row = rowText(screen, 3 + static_cast<int>(index / 7));
    const std::size_t column = 10 * (index % 7) + 6;
    std::string number = std::to_string(d);
    number = std::string(2 - number.size(), ' ') + number;
    const bool marked = d == unsigned(today.day);
    const std::string cell =
        (marked ? "[" : " ") + number + (marked ? "]" : " ");
    std::string shown = row.size() > column ? row.substr(column, 4) : "";
    shown.resize(4, ' ');
    if (shown != cell) {
      problems += "day " + std::to_string(d) + ": \"" + shown + "\"\n";
    }
  }
  return problems;
}

class KaldoorSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    writeFile(board_.file("KALENDO.CFG"), kBoardConfiguration);
    testing::makeDirectory(board_.file("stdio"));
    writeFile(board_.file("stdio/DOOR32.SYS"), door32(0, -1));
  }

  // What the same caller sees of the first screen on standard output (a
  // stdio door's run to the Q that ends it); as a telnet connection carries
  // it, a data byte 0xFF sent twice.
  std::string screenOnStandardOutput(bool telnet = true) {
    const testing::ProgramResult result = testing::runProgram(
        {KALDOOR_PROGRAM, "-C", board_.path(), "stdio/DOOR32.SYS"},
        board_.path(), "Q");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    std::string doubled;
    for (const char c : result.rawStandardOutput) {
      doubled += c;
      if (c == '\xff' && telnet) doubled += c;
    }
    return doubled;
  }

  // The caller's end of a connection whose door's end, inheritable, is
  // named in DOOR32.SYS, for a Door started next; `pair_.door` is this
  // process's copy, which the host closes once the door has started.
  SOCKET prepareSocketDoor() {
    pair_ = loopbackPair();
    SetHandleInformation(reinterpret_cast<HANDLE>(pair_.door),
                         HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    writeFile(board_.file("DOOR32.SYS"),
              door32(2, static_cast<long long>(pair_.door)));
    return pair_.caller;
  }

  void closeHostsCopy() {
    closesocket(pair_.door);
    pair_.door = INVALID_SOCKET;
  }

  void TearDown() override {
    if (pair_.door != INVALID_SOCKET) closesocket(pair_.door);
    if (pair_.caller != INVALID_SOCKET) closesocket(pair_.caller);
  }

  TemporaryDirectory board_;
  SocketPair pair_;
};

// The caller on the socket that DOOR32.SYS names, a telnet connection the
// host hands on, and on a port of the host's that kaldoor.exe connects to
// (--connect, the host's raw bytes): the month on the first screen, then Q.
TEST_F(KaldoorSocketTest, TheCallerOnTheSocketSeesTheMonthAndLeaves) {
  for (const bool inherited : {true, false}) {
    SCOPED_TRACE(inherited ? "the inherited socket" : "--connect");
    const LocalDate before = localToday();
    const std::string expected = screenOnStandardOutput(inherited);
    ASSERT_FALSE(expected.empty());
    SOCKET caller = INVALID_SOCKET;
    std::unique_ptr<Door> door;
    if (inherited) {
      caller = prepareSocketDoor();
      door = std::make_unique<Door>(board_.path(), "DOOR32.SYS");
      closeHostsCopy();
    } else {
      sockaddr_in address;
      const SOCKET listener = listenOnLoopback(&address);
      door = std::make_unique<Door>(board_.path(), "stdio/DOOR32.SYS",
                                    ntohs(address.sin_port));
      caller = pair_.caller = acceptWithin(listener);
      closesocket(listener);
      ASSERT_NE(caller, INVALID_SOCKET)
          << "no connection came; status " << door->exitStatus() << ", "
          << door->standardError();
    }
    std::string screen;
    bool ended = false;
    ASSERT_TRUE(receiveUntil(
        caller, &screen,
        [&](const std::string& got) { return got.size() >= expected.size(); },
        &ended))
        << (ended ? "the connection ended" : "no whole screen came")
        << " after " << screen.size() << " bytes; status " << door->exitStatus()
        << ", " << door->standardError();
    ASSERT_EQ(send(caller, "Q", 1, 0), 1);
    EXPECT_EQ(door->exitStatus(), 0) << door->standardError();
    EXPECT_EQ(door->standardError(), "");
    EXPECT_EQ(door->standardOutput(), "");
    // Once the door is gone, nothing holds the connection: it ends, with
    // nothing more written after the screen.
    std::string rest;
    ended = false;
    receiveUntil(
        caller, &rest, [](const std::string&) { return false; }, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(rest, "");
    // The screen as a host's terminal shows it: the month of today, and the
    // same bytes as on standard output (from a run on the day after, should
    // midnight have passed meanwhile).
    const HostScreen shown = testing::interpretAsHost(screen, Dialect::kAnsi);
    const LocalDate after = localToday();
    std::string problems = monthProblems(shown, before);
    if (!problems.empty() && after != before) {
      problems = monthProblems(shown, after);
    }
    EXPECT_EQ(problems, "") << shown.dump();
    bool keysShown = false;
    for (int row = 0; row < HostScreen::kRows; ++row) {
      keysShown = keysShown || rowText(shown, row).ends_with("Q back");
    }
    EXPECT_TRUE(keysShown) << shown.dump();
    if (screen != expected && after != before) {
      EXPECT_EQ(screen, screenOnStandardOutput(inherited));
    } else {
      EXPECT_EQ(screen, expected);
    }
    closesocket(caller);
    pair_.caller = INVALID_SOCKET;
  }
}

TEST_F(KaldoorSocketTest, AHangUpAtAnyPointEndsTheDoor) {
  const std::string expected = screenOnStandardOutput();
  ASSERT_GT(expected.size(), 100u);
  struct Case {
    const char* when;
    std::size_t readFirst;  // bytes of the screen read before the hang-up
    bool reset;             // a reset in place of an orderly close
  };
  const Case cases[] = {
      {"before the door starts", 0, false},
      {"mid-screen", 100, false},
      {"mid-screen, reset", 100, true},
      {"at the calendar, waiting for a key", expected.size(), false},
      {"at the calendar, reset", expected.size(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    SOCKET caller = prepareSocketDoor();
    auto hangUp = [&] {
      if (c.reset) {
        linger abort = {1, 0};
        setsockopt(caller, SOL_SOCKET, SO_LINGER,
                   reinterpret_cast<char*>(&abort), sizeof abort);
      }
      closesocket(caller);
      pair_.caller = INVALID_SOCKET;
    };
    if (c.readFirst == 0) hangUp();
    Door door(board_.path(), "DOOR32.SYS");
    closeHostsCopy();
    if (c.readFirst > 0) {
      std::string screen;
      EXPECT_TRUE(receiveUntil(
          caller, &screen,
          [&](const std::string& got) { return got.size() >= c.readFirst; }))
          << screen.size() << " bytes came";
      hangUp();
    }
    // It ends by itself, its status 0: a caller's hang-up is the door's
    // ordinary end. No process is left running.
    EXPECT_EQ(door.exitStatus(), 0) << door.standardError();
    EXPECT_EQ(door.standardError(), "");
  }
}

TEST_F(KaldoorSocketTest, ABrokenDropFileIsToldToTheCallerOnItsSocket) {
  const SOCKET caller = prepareSocketDoor();
  // The socket's lines, and no more.
  const std::string whole = door32(2, static_cast<long long>(pair_.door));
  writeFile(board_.file("DOOR32.SYS"),
            whole.substr(0, whole.find('\n', whole.find('\n') + 1) + 1));
  Door door(board_.path(), "DOOR32.SYS");
  closeHostsCopy();
  std::string told;
  bool ended = false;
  receiveUntil(
      caller, &told, [](const std::string&) { return false; }, &ended);
  EXPECT_TRUE(ended);
  EXPECT_NE(told.find("The calendar cannot start"), std::string::npos) << told;
  EXPECT_EQ(door.exitStatus(), 2);
  EXPECT_EQ(door.standardError().rfind("kaldoor: \"DOOR32.SYS\", line 3: ", 0),
            0u)
      << door.standardError();
}

TEST_F(KaldoorSocketTest, AHandleThatIsNoSocketIsAnErrorNamingIt) {
  // A file's handle, inheritable, in place of the socket.
  const std::string path = board_.file("KALENDO.CFG");
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE file =
      CreateFileW(toUtf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                  &inherit, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const long long handle = reinterpret_cast<long long>(file);
  writeFile(board_.file("DOOR32.SYS"), door32(2, handle));
  Door door(board_.path(), "DOOR32.SYS");
  EXPECT_EQ(door.exitStatus(), 2);
  CloseHandle(file);
  const std::string& error = door.standardError();
  EXPECT_EQ(error.rfind("kaldoor: \"DOOR32.SYS\", line 2: socket handle " +
                            std::to_string(handle) + " ",
                        0),
            0u)
      << error;
  EXPECT_NE(error.find("not an open socket"), std::string::npos) << error;
  // One line, ended as Windows ends lines.
  EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  EXPECT_TRUE(error.ends_with("\r\n")) << error;
}

}  // namespace
}  // namespace kalendo

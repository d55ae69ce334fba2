#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "testing/door_host.h"
#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo::testing {
namespace {

const std::chrono::seconds kPatience(30);
constexpr int kPollInterval = 10;  // milliseconds

using Clock = std::chrono::steady_clock;

void closeIfOpen(int* descriptor) {
  if (*descriptor >= 0) close(*descriptor);
  *descriptor = -1;
}

}  // namespace

struct DoorHost::Parts {
  DoorWay way;
  DoorStart start;
  Dialect dialect = Dialect::kAnsi;
  TemporaryDirectory outputs;  // kaldoor's standard output and error
  pid_t pid = -1;
  bool reaped = false;
  int exitStatus = -1;
  int listener = -1;  // kConnect, until the door's connection came
  int input = -1;     // where the caller's keys go
  int output = -1;    // where the door's bytes come from
  bool outputEnded = false;
  std::unique_ptr<TerminalSession> terminal;
  // A telnet command from the door not yet complete.
  std::string command;

  // Reads what the door sent, at most `limit` bytes, waiting at most
  // `milliseconds` for the first: the data into `received`, telnet's
  // commands (on kSocketPair) into `commands`. False once the door's output
  // has ended.
  bool readSome(int milliseconds, std::size_t limit, std::string* received,
                std::string* commands) {
    if (output < 0 || outputEnded) return false;
    pollfd ready = {output, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return true;
    char buffer[4096];
    const ssize_t got = read(output, buffer, std::min(sizeof buffer, limit));
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) {
      outputEnded = true;
      return false;
    }
    for (ssize_t i = 0; i < got; ++i) {
      if (way == DoorWay::kSocketPair) {
        telnet(buffer[i], received, commands);
      } else {
        *received += buffer[i];
      }
    }
    return true;
  }

  // One byte of telnet, as the caller's client reads it: IAC IAC is a data
  // byte, IAC with a verb and an option a request, IAC SB to IAC SE a
  // subnegotiation, IAC and another byte a command of two bytes.
  void telnet(char byte, std::string* received, std::string* commands) {
    const char iac = static_cast<char>(0xFF);
    if (command.empty()) {
      if (byte == iac) {
        command += byte;
      } else {
        *received += byte;
      }
      return;
    }
    command += byte;
    const unsigned char verb = static_cast<unsigned char>(command[1]);
    bool done = true;  // WILL, WONT, DO or DONT and the option
    if (command.size() == 2) {
      if (byte == iac) {
        *received += iac;
        command.clear();
        return;
      }
      done = verb < 0xFA;
    } else if (verb == 0xFA) {
      done = command.ends_with("\xff\xf0");
    }
    if (done) {
      *commands += command;
      command.clear();
    }
  }

  // Accepts the door's connection on kConnect, waiting at most until
  // `deadline`.
  bool accepted(Clock::time_point deadline) {
    if (way != DoorWay::kConnect || input >= 0) return true;
    for (;;) {
      pollfd ready = {listener, POLLIN, 0};
      if (poll(&ready, 1, kPollInterval) > 0) {
        input = output = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (input >= 0) return true;
      }
      if (Clock::now() > deadline) return false;
    }
  }
};

std::string DoorHost::unavailable(DoorWay way) {
  if (fakeTimeEnvironment("@2027-01-03 08:00:00").empty()) {
    return "faketime is not installed";
  }
  if (way == DoorWay::kTerminal && findOnPath("tmux").empty()) {
    return "tmux is not installed";
  }
  return {};
}

DoorHost::DoorHost(DoorWay way, const DoorStart& start)
    : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.way = way;
  p.start = start;
  for (const std::string& option : start.options) {
    if (option == "--utf8") p.dialect = Dialect::kAnsiUtf8;
  }
  // The caller's keys to a door that is gone must not end the test.
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> argv = {"env"};
  for (const std::string& setting : fakeTimeEnvironment(start.faketime)) {
    argv.push_back(setting);
  }
  argv.push_back(start.program);
  argv.insert(argv.end(), start.options.begin(), start.options.end());
  std::string firstLines = "0\r\n-1\r\n";
  int doorEnd = -1;    // the descriptor kaldoor inherits, besides 0 to 2
  int doorInput = -1;  // kPipes: kaldoor's standard input and output
  int doorOutput = -1;
  if (way == DoorWay::kSocketPair) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
      throw std::runtime_error("socketpair failed");
    }
    p.input = p.output = pair[0];
    doorEnd = pair[1];
    // Inherited, as a host passes the caller's socket on.
    fcntl(doorEnd, F_SETFD, 0);
    firstLines = "2\r\n" + std::to_string(doorEnd) + "\r\n";
  } else if (way == DoorWay::kConnect) {
    p.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (p.listener < 0 ||
        bind(p.listener, reinterpret_cast<sockaddr*>(&address),
             sizeof address) != 0 ||
        listen(p.listener, 1) != 0 ||
        getsockname(p.listener, reinterpret_cast<sockaddr*>(&address),
                    &length) != 0) {
      throw std::runtime_error("cannot listen on the loopback");
    }
    firstLines = "2\r\n-1\r\n";
    argv.push_back("--connect");
    argv.push_back(std::to_string(ntohs(address.sin_port)));
  } else if (way == DoorWay::kPipes) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe failed");
    }
    doorInput = in[0];
    p.input = in[1];
    p.output = out[0];
    doorOutput = out[1];
  }
  writeFile(start.board + "/DOOR32.SYS", firstLines + start.door32Rest);
  argv.push_back("DOOR32.SYS");

  if (way == DoorWay::kTerminal) {
    std::string command = "sh -c 'echo $$ >" +
                          shellQuote(p.outputs.file("pid")) +
                          "; exec \"$@\"' kaldoor";
    for (const std::string& word : argv) command += " " + shellQuote(word);
    p.terminal = std::make_unique<TerminalSession>(start.board, command);
    return;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, start.board.c_str());
  if (way == DoorWay::kPipes) {
    posix_spawn_file_actions_adddup2(&actions, doorInput, 0);
    posix_spawn_file_actions_adddup2(&actions, doorOutput, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     p.outputs.file("stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2,
                                   p.outputs.file("stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A host's door starts with the signals' default actions.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (std::string& word : argv) args.push_back(word.data());
  args.push_back(nullptr);
  const int failed =
      posix_spawnp(&p.pid, "env", &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The door's ends are the door's alone now.
  closeIfOpen(&doorEnd);
  closeIfOpen(&doorInput);
  closeIfOpen(&doorOutput);
  if (failed != 0) throw std::runtime_error("cannot start kaldoor");
}

DoorHost::~DoorHost() {
  Parts& p = *parts_;
  if (p.pid > 0 && !p.reaped) {
    kill(p.pid, SIGKILL);
    waitpid(p.pid, nullptr, 0);
  }
  if (p.output != p.input) closeIfOpen(&p.output);
  closeIfOpen(&p.input);
  closeIfOpen(&p.listener);
}

void DoorHost::send(const std::string& bytes) {
  Parts& p = *parts_;
  if (p.terminal) {
    p.terminal->type(bytes);
    return;
  }
  if (!p.accepted(Clock::now() + kPatience)) return;
  std::size_t sent = 0;
  while (sent < bytes.size() && p.input >= 0) {
    const ssize_t put =
        write(p.input, bytes.data() + sent, bytes.size() - sent);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // the door is gone: the test sees it ended
    sent += static_cast<std::size_t>(put);
  }
}

bool DoorHost::receive(std::size_t count) {
  Parts& p = *parts_;
  const auto deadline = Clock::now() + kPatience;
  if (!p.accepted(deadline)) return false;
  for (;;) {
    const std::size_t have = received_.size() + telnetCommands_.size();
    if (have >= count) return true;
    if (!p.readSome(kPollInterval, count - have, &received_,
                    &telnetCommands_) ||
        Clock::now() > deadline) {
      return false;
    }
  }
}

CallerScreen DoorHost::screen() {
  Parts& p = *parts_;
  if (p.terminal) return CallerScreen(p.terminal->screen());
  // What has come so far, without waiting.
  for (;;) {
    const std::size_t before = received_.size() + telnetCommands_.size();
    if (!p.readSome(0, 1 << 16, &received_, &telnetCommands_) ||
        received_.size() + telnetCommands_.size() == before) {
      break;
    }
  }
  return CallerScreen(interpretAsHost(received_, p.dialect));
}

bool DoorHost::waitFor(const std::function<bool(const CallerScreen&)>& ready) {
  Parts& p = *parts_;
  if (p.terminal) {
    return p.terminal->waitFor([&ready](const TerminalScreen& shown) {
      return ready(CallerScreen(shown));
    });
  }
  const auto deadline = Clock::now() + kPatience;
  if (!p.accepted(deadline)) return false;
  for (;;) {
    if (ready(screen())) return true;
    if (Clock::now() > deadline) return false;
    pollfd more = {p.output, POLLIN, 0};
    poll(&more, p.output >= 0 && !p.outputEnded ? 1 : 0, kPollInterval);
  }
}

void DoorHost::hangUp(HangUp how) {
  Parts& p = *parts_;
  if (p.terminal) {
    if (how != HangUp::kClose) throw std::logic_error("a terminal only closes");
    // The shell writes kaldoor's process id just before it starts it.
    const auto deadline = Clock::now() + kPatience;
    while (std::atoi(readFile(p.outputs.file("pid")).c_str()) <= 0 &&
           Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollInterval));
    }
    p.pid = std::atoi(readFile(p.outputs.file("pid")).c_str());
    p.terminal.reset();
    return;
  }
  if (!p.accepted(Clock::now() + kPatience)) {
    closeIfOpen(&p.listener);
    return;
  }
  if (how == HangUp::kCloseOutput) {
    closeIfOpen(&p.output);
    return;
  }
  if (how == HangUp::kReset && p.way == DoorWay::kConnect) {
    const linger abort = {1, 0};
    setsockopt(p.input, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  if (p.output != p.input) closeIfOpen(&p.output);
  p.output = -1;
  closeIfOpen(&p.input);
}

void DoorHost::signal(int number) {
  Parts& p = *parts_;
  if (p.terminal || p.reaped) throw std::logic_error("no process to signal");
  kill(p.pid, number);
}

int DoorHost::waitForExit() {
  Parts& p = *parts_;
  if (p.terminal) {
    const int status = p.terminal->waitForExit();
    return status;  // the terminal's shell has reaped kaldoor
  }
  if (p.reaped) return p.exitStatus;
  const auto deadline = Clock::now() + kPatience;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(p.pid, &status, WNOHANG);
    if (ended == p.pid) {
      p.reaped = true;
      p.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return p.exitStatus;
    }
    if (Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollInterval));
  }
}

bool DoorHost::stillRuns() const {
  const Parts& p = *parts_;
  pid_t pid = p.pid;
  if (p.terminal) pid = std::atoi(readFile(p.outputs.file("pid")).c_str());
  if (pid <= 0 || kill(pid, 0) != 0) return false;
  // A process that has ended but is not yet reaped by its parent (init,
  // once its terminal is gone) runs no more: its state after the name.
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name = stat.rfind(')');
  return name == std::string::npos || stat.compare(name, 3, ") Z") != 0;
}

bool DoorHost::waitUntilGone() const {
  const auto deadline = Clock::now() + kPatience;
  while (stillRuns()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollInterval));
  }
  return true;
}

std::string DoorHost::standardError() const {
  return readFile(parts_->outputs.file("stderr"));
}

}  // namespace kalendo::testing

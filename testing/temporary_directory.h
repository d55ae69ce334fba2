// Test helpers: a scratch directory removed afterwards, whole-file reads and
// writes, and running a built program with captured output.
#ifndef KALENDO_TESTING_TEMPORARY_DIRECTORY_H_
#define KALENDO_TESTING_TEMPORARY_DIRECTORY_H_

#include <map>
#include <string>
#include <vector>

namespace kalendo::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  // `name` inside the directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names of the entries in the directory, sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

// Makes the directory `path`; nothing when it cannot (a test then fails on
// what it expected to find there).
void makeDirectory(const std::string& path);

void writeFile(const std::string& path, const std::string& contents);
// The file's bytes; "<missing>" when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Everything under `directory`, by path relative to it: "file:" and the
// bytes, "directory", or "link:" and the target. Comparing two snapshots
// shows any file written, created or removed.
std::map<std::string, std::string> snapshot(const std::string& directory);

struct ProgramResult {
  int exitStatus = -1;  // -1 when it did not exit normally
  int signal = 0;       // the signal that ended it, if one did
  std::string standardOutput;
  std::string standardError;
};

// Runs `argv` (argv[0] a path or a name looked up on PATH) in `directory`,
// with `input` on standard input and `extraEnvironment` ("NAME=value") added
// to this process's environment.
ProgramResult runProgram(const std::vector<std::string>& argv,
                         const std::string& directory,
                         const std::string& input = "",
                         const std::vector<std::string>& extraEnvironment = {});

// The full path of a program found on PATH, or an empty string.
std::string findOnPath(const std::string& name);

// Settings for runProgram's `extraEnvironment` under which a program sees the
// local date `date` (YYYY-MM-DD) at 08:00, by preloading libfaketime
// directly; empty when faketime is not installed. Unlike the faketime
// wrapper this leaves nothing behind in /dev/shm when the program or its
// terminal is killed, and the program is the caller's own child.
std::vector<std::string> fakeDateEnvironment(const std::string& date);

// Removes the shared memory that libfaketime leaves in /dev/shm for each
// process, preloaded with it, that forked and has since ended. (A leftover
// whose number a later faketime wrapper gets makes that wrapper fail.)
void removeFaketimeLeftovers();

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_TEMPORARY_DIRECTORY_H_

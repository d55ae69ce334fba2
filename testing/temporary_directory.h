// Test helpers: a scratch directory removed afterwards, whole-file reads and
// writes, and snapshots of a directory tree.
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

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_TEMPORARY_DIRECTORY_H_

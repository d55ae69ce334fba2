#include "daily/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;
using testing::writeFile;

mode_t permissionsOf(const std::string& path) {
  struct stat status;
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(FileIoTest, ReplaceKeepsThePermissionBits) {
  TemporaryDirectory directory;
  const std::string path = directory.file("HELLO1.BBS");
  writeFile(path, "old");
  chmod(path.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(replaceFile(path, "new\r\n", &error)) << error;
  EXPECT_EQ(readFile(path), "new\r\n");
  EXPECT_EQ(permissionsOf(path), 0640u);
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"HELLO1.BBS"});
}

TEST(FileIoTest, NewFileFollowsTheUmask) {
  TemporaryDirectory directory;
  const mode_t old = umask(027);
  std::string error;
  const bool replaced = replaceFile(directory.file("NEW.BBS"), "x", &error);
  umask(old);
  ASSERT_TRUE(replaced) << error;
  EXPECT_EQ(permissionsOf(directory.file("NEW.BBS")), 0640u);
}

TEST(FileIoTest, SymbolicLinkHasItsTargetReplaced) {
  TemporaryDirectory directory;
  mkdir(directory.file("real").c_str(), 0755);
  writeFile(directory.file("real/HELLO1.BBS"), "old");
  ASSERT_EQ(symlink("real/HELLO1.BBS", directory.file("link.bbs").c_str()), 0);
  std::string error;
  ASSERT_TRUE(replaceFile(directory.file("link.bbs"), "new", &error)) << error;
  EXPECT_EQ(readFile(directory.file("real/HELLO1.BBS")), "new");
  struct stat status;
  lstat(directory.file("link.bbs").c_str(), &status);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST(FileIoTest, FailuresLeaveEverythingAsItWas) {
  TemporaryDirectory directory;
  writeFile(directory.file("plain"), "plain file");
  mkdir(directory.file("folder").c_str(), 0755);
  struct Case {
    std::string path;
    std::string expectedError;
  } kCases[] = {
      {directory.file("missing/OUT.BBS"),
       "cannot create a file beside \"" + directory.file("missing/OUT.BBS") +
           "\": No such file or directory"},
      {directory.file("plain/OUT.BBS"),
       "cannot create a file beside \"" + directory.file("plain/OUT.BBS") +
           "\": Not a directory"},
      {directory.file("folder"),
       "cannot replace \"" + directory.file("folder") + "\": Is a directory"},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(replaceFile(c.path, "new", &error));
    EXPECT_EQ(error, c.expectedError);
  }
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"folder", "plain"}));
  EXPECT_EQ(readFile(directory.file("plain")), "plain file");
}

TEST(FileIoTest, CopyIsByteForByte) {
  TemporaryDirectory directory;
  std::string screen;
  for (int i = 0; i < 200000; ++i) screen.push_back(static_cast<char>(i * 7));
  writeFile(directory.file("XMAS.BBS"), screen);
  writeFile(directory.file("OUT.BBS"), "a longer old display file than that");
  std::string error;
  ASSERT_TRUE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                  directory.file("XMAS.BBS"), &error))
      << error;
  EXPECT_EQ(readFile(directory.file("OUT.BBS")), screen);
}

TEST(FileIoTest, CopyFromMissingOrDirectorySourceChangesNothing) {
  TemporaryDirectory directory;
  writeFile(directory.file("OUT.BBS"), "old");
  mkdir(directory.file("NEWY.BBS").c_str(), 0755);
  std::string error;
  EXPECT_FALSE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                   directory.file("XMAS.BBS"), &error));
  EXPECT_EQ(error, "cannot open \"" + directory.file("XMAS.BBS") +
                       "\": No such file or directory");
  EXPECT_FALSE(replaceFileWithCopy(directory.file("OUT.BBS"),
                                   directory.file("NEWY.BBS"), &error));
  EXPECT_EQ(error, "cannot read \"" + directory.file("NEWY.BBS") +
                       "\": Is a directory");
  EXPECT_EQ(readFile(directory.file("OUT.BBS")), "old");
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{"NEWY.BBS", "OUT.BBS"}));
}

}  // namespace
}  // namespace kalendo

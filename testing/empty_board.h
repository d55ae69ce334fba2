// Test helper: what the built kalendo writes on a board with nothing on it,
// for tests that compare a board's display file with that.
#ifndef KALENDO_TESTING_EMPTY_BOARD_H_
#define KALENDO_TESTING_EMPTY_BOARD_H_

#include <gtest/gtest.h>

#include <string>

#include "testing/program_run.h"
#include "testing/temporary_directory.h"

namespace kalendo::testing {

// The display file that `kalendo` writes on `date` (YYYY-MM-DD) in a scratch
// folder whose configuration names no screens folder and OUT.BBS; the run is
// expected to succeed.
inline std::string emptyBoardScreen(const std::string& kalendo,
                                    const std::string& date) {
  TemporaryDirectory scratch;
  writeFile(scratch.file("KALENDO.CFG"), "\r\nOUT.BBS\r\n");
  const ProgramResult result =
      runProgram({kalendo}, scratch.path(), "", fakeDateEnvironment(date));
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  return readFile(scratch.file("OUT.BBS"));
}

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_EMPTY_BOARD_H_

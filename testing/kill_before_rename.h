// The test-only build of kalendo that is killed just before its rename.
#ifndef KALENDO_TESTING_KILL_BEFORE_RENAME_H_
#define KALENDO_TESTING_KILL_BEFORE_RENAME_H_

namespace kalendo::testing {

// Windows has no signals: the killed program ends with this exit code, given
// by TerminateProcess (the value a shell reports for SIGKILL).
constexpr unsigned kKilledExitCode = 137;

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_KILL_BEFORE_RENAME_H_

// Test helpers for what differs between the platforms the tests run on.
#ifndef KALENDO_TESTING_SYSTEM_H_
#define KALENDO_TESTING_SYSTEM_H_

namespace kalendo::testing {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// One failure as each platform's calls report it: an errno value on POSIX,
// a Windows error code (GetLastError) on Windows, and the system's text for
// it on each, as the programs show it.
struct SystemFailure {
  int posixError;
  unsigned long windowsError;
  const char* posixText;
  const char* windowsText;

  const char* text() const { return kOnWindows ? windowsText : posixText; }
};

// Leaves `failure` where this platform's calls leave their error code, as a
// failing call would.
void setSystemFailure(const SystemFailure& failure);

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_SYSTEM_H_

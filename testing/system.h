// Test helpers for what differs between the platforms the tests run on.
#ifndef KALENDO_TESTING_SYSTEM_H_
#define KALENDO_TESTING_SYSTEM_H_

#include <ctime>
#include <string>

namespace kalendo::testing {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// Whether the C library's time_t is 32 bits wide (Debian 12's armhf), so
// that its clock gives no time past 2038-01-19.
inline constexpr bool kTimeOf32Bits = sizeof(time_t) < 8;

// A Linux build for another processor, its programs run under qemu-user.
#ifdef KALENDO_UNDER_QEMU
inline constexpr bool kUnderQemu = true;
#else
inline constexpr bool kUnderQemu = false;
#endif

// One failure as each platform's calls report it: an errno value and its
// text on POSIX, a Windows error code (GetLastError) on Windows.
struct SystemFailure {
  int posixError;
  unsigned long windowsError;
  const char* posixText;

  // The reason as the programs show it: the POSIX text, or the Windows
  // system's own text for the code (which differs between Windows versions
  // and wine, so it is the code that a test pins there).
  std::string text() const;
};

// Leaves `failure` where this platform's calls leave their error code, as a
// failing call would.
void setSystemFailure(const SystemFailure& failure);

// After a readFile that failed: whether the file was there but its opening
// refused because another process held it in a way that excludes us (which
// Windows does for a moment while a file is renamed over; POSIX never).
bool openWasRefusedBySharing();

// Whether a file's permission bits keep this process out: not for root on
// POSIX, and never on Windows, whose files have none (chmod sets only the
// read-only attribute there).
bool permissionBitsBindUs();

// This process's id, as the system's process listing shows it.
unsigned long thisProcessId();

// The code page of the programs' text to a file or a pipe: the OEM code page
// on Windows (437 in a US or a default wine setting), 0 on POSIX, where such
// text is UTF-8.
unsigned textCodePage();

// The code page of text files that Notepad saves as "ANSI": the ANSI code
// page on Windows (1252 in a US or a default wine setting), 0 on POSIX.
unsigned ansiCodePage();

// What a `zone` setting may be, as the reason for a refused one.
inline constexpr const char* kZoneChoices =
    kOnWindows ? "classic or local (the zone chosen in Windows' settings): "
                 "Windows has no zone data to look up a zone such as "
                 "Europe/Berlin by its name"
               : "classic, local or a zone of the system's zone data in "
                 "\"/usr/share/zoneinfo\", such as Europe/Berlin";

// Failures that the file tests meet, with the Windows codes of the same
// meaning. On Windows a missing folder on the way and a plain file used as
// one are both ERROR_PATH_NOT_FOUND.
inline constexpr SystemFailure kNoSuchFile = {2, 2,
                                              "No such file or directory"};
inline constexpr SystemFailure kNoSuchFolder = {2, 3,
                                                "No such file or directory"};
inline constexpr SystemFailure kNotAFolder = {20, 3, "Not a directory"};
inline constexpr SystemFailure kInvalidName = {22, 123, "Invalid argument"};

}  // namespace kalendo::testing

#endif  // KALENDO_TESTING_SYSTEM_H_

// Text at the Windows calls: the programs hold paths and text as UTF-8, the
// wide-character calls take UTF-16.
#ifndef KALENDO_PLATFORM_UTF16_WINDOWS_H_
#define KALENDO_PLATFORM_UTF16_WINDOWS_H_

#include <string>
#include <string_view>

namespace kalendo {

// UTF-8 as UTF-16. Bytes that are not UTF-8 become U+FFFD, so a name with
// them reaches no file but the one that cannot exist.
std::wstring toUtf16(std::string_view utf8);

// UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string toUtf8(std::wstring_view utf16);

// The system's text for a Windows error code, on one line and without its
// closing full stop ("Access is denied"); "Windows error N" when the system
// has none.
std::string windowsErrorText(unsigned long code);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_UTF16_WINDOWS_H_

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/standard_streams.h"
#include "platform/utf16_windows.h"

namespace kalendo {

std::string textForStandardStream(std::string_view utf8, int fd) {
  const HANDLE handle =
      GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode;
  bool ascii = true;
  for (const char c : utf8)
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || GetConsoleMode(handle, &mode)) return std::string(utf8);
  const std::wstring wide = toUtf16(utf8);
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_OEMCP, 0, wide.data(), size,
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_OEMCP, 0, wide.data(), size, out.data(), length,
                      nullptr, nullptr);
  return out;
}

void useBinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace kalendo

// Linked into every program on Windows: the modes of standard input, output
// and error. Input is read in binary mode, so that a script's bytes are those
// the POSIX programs read (text mode would stop at a Ctrl-Z byte). Output and
// error are text to a file or a pipe, where Windows' readers (`type`, an
// editor, the console's programs) expect each line to end in CR LF: the C
// library's text mode adds the CR there. A console takes the bytes as they
// are. What must stay bytes (a display file written with kalview --to)
// switches to binary mode first (useBinaryStandardOutput).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace kalendo {
namespace {

int modeFor(DWORD stream) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(stream), &mode) ? _O_BINARY : _O_TEXT;
}

const bool gStreamModes = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), modeFor(STD_OUTPUT_HANDLE));
  _setmode(_fileno(stderr), modeFor(STD_ERROR_HANDLE));
  return true;
}();

}  // namespace
}  // namespace kalendo

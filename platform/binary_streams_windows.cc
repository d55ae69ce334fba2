// Linked into every program on Windows: standard input, output and error in
// binary mode, so that the bytes of a log or a script are those the POSIX
// programs read and write (the C library's text mode would turn "\n" into
// "\r\n" on output and stop reading at a Ctrl-Z byte).
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace kalendo {
namespace {

const bool gBinaryStreams = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace
}  // namespace kalendo

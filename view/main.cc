// kalview: shows a display file on the terminal as a caller would see it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/file_io.h"
#include "view/display_file.h"

namespace {

constexpr char kUsage[] = "usage: kalview FILE\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    std::fputs(
        "Shows a display file as the board shows it to a caller: @CLS@ "
        "clears,\n@XY@ sets background X and foreground Y, @PAUSE@ waits "
        "for a key.\n",
        stdout);
    return 0;
  }
  if (argc != 2 || (argv[1][0] == '-' && argv[1][1] != '\0')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string contents;
  std::string error;
  if (!kalendo::readWholeFile(argv[1], &contents, &error)) {
    std::fprintf(stderr, "kalview: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<kalendo::Console> console = kalendo::openSystemConsole();
  kalendo::showDisplayFile(contents, *console);
  return 0;
}

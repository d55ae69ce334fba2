// kalview: shows a display file on the terminal as a caller would see it.
#include <cstdio>
#include <memory>
#include <string>

#include "console/console.h"
#include "daily/settings.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/signals.h"
#include "platform/standard_output.h"
#include "view/display_file.h"

namespace {

constexpr char kUsage[] = "usage: kalview FILE\n";

// The exit status once everything is shown: 0, or 1 when standard output
// could not be written.
int finish() {
  std::string error;
  if (!kalendo::closeStandardOutput(&error)) {
    std::fprintf(stderr, "kalview: write error: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kalendo::ignoreBrokenPipeSignal();
  const kalendo::StandardOption option = argc == 2
                                             ? kalendo::standardOption(argv[1])
                                             : kalendo::StandardOption::kNone;
  if (option == kalendo::StandardOption::kHelp) {
    kalendo::writeStandardOutput(kUsage);
    kalendo::writeStandardOutput(
        "Shows a display file as the board shows it to a caller: @CLS@ "
        "clears,\n@XY@ sets background X and foreground Y, @PAUSE@ waits "
        "for a key.\n--help shows this text, --version the version.\n");
    return finish();
  }
  if (option == kalendo::StandardOption::kVersion) {
    kalendo::writeStandardOutput(kalendo::versionText("kalview"));
    return finish();
  }
  if (argc != 2 || (argv[1][0] == '-' && argv[1][1] != '\0')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  kalendo::Settings settings;
  if (!kalendo::readSettings(kalendo::kSettingsFileName, &settings, &error)) {
    std::fprintf(stderr, "kalview: %s\n", error.c_str());
    return 1;
  }
  std::string contents;
  if (!kalendo::readWholeFile(argv[1], &contents, &error)) {
    std::fprintf(stderr, "kalview: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<kalendo::Console> console = kalendo::openSystemConsole();
  kalendo::showDisplayFile(contents, *console);
  console.reset();  // restore the terminal before the last flush
  return finish();
}

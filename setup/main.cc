// kalsetup: asks the operator for the two paths that kalendo needs and writes
// them to KALENDO.CFG in the current directory.
#include <cstdio>
#include <memory>
#include <string>

#include "console/console.h"
#include "daily/configuration.h"
#include "platform/quoting.h"
#include "platform/signals.h"
#include "platform/standard_output.h"
#include "setup/setup_screen.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "kalsetup: takes no arguments (got %s)\n",
                 kalendo::quoteForMessage(argv[1]).c_str());
    return 2;
  }
  kalendo::ignoreFileSizeLimitSignal();
  kalendo::ignoreBrokenPipeSignal();
  std::unique_ptr<kalendo::Console> console = kalendo::openSystemConsole();
  std::string error;
  const bool ok =
      kalendo::runSetup(*console, kalendo::kConfigurationFileName, &error);
  console.reset();  // restore the terminal before reporting
  if (!ok) std::fprintf(stderr, "kalsetup: %s\n", error.c_str());
  std::string outputError;
  if (!kalendo::closeStandardOutput(&outputError)) {
    std::fprintf(stderr, "kalsetup: write error: %s\n", outputError.c_str());
    return 1;
  }
  return ok ? 0 : 1;
}

#include "platform/command_line.h"

namespace kalendo {

bool isSystemHelpOption(std::string_view argument) { return argument == "/?"; }

}  // namespace kalendo

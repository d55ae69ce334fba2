#include "platform/command_line.h"

namespace kalendo {

bool isSystemHelpOption(std::string_view) { return false; }

}  // namespace kalendo

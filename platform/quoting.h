// Text from outside (a path from the configuration file, an argument) as
// one-line messages show it.
#ifndef KALENDO_PLATFORM_QUOTING_H_
#define KALENDO_PLATFORM_QUOTING_H_

#include <string>
#include <string_view>

namespace kalendo {

// `text` in double quotes, as visibleText (text/utf8.h) shows it: control
// bytes, bytes that are not UTF-8 and characters that show nothing are
// written as \xNN, so that a message stays one line whatever the text holds
// and shows all of it. Text longer than 160 bytes is cut there and followed
// by its length: "abc..." (1048576 bytes).
std::string quoteForMessage(std::string_view text);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_QUOTING_H_

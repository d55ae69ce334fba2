// How many bytes one key press sends from a terminal: a plain key one, a
// UTF-8 character two to four, an arrow or function key an escape sequence.
#ifndef KALENDO_CONSOLE_KEY_PRESS_H_
#define KALENDO_CONSOLE_KEY_PRESS_H_

#include <cstddef>
#include <string_view>

namespace kalendo {

// The length of the key press that `bytes` begin with, or 0 when they are
// only its beginning and more bytes of it are to come. `bytes` is not empty.
// A lone ESC is incomplete: the reader decides, by waiting a little, whether
// it was the Escape key or the start of a sequence.
std::size_t keyPressLength(std::string_view bytes);

}  // namespace kalendo

#endif  // KALENDO_CONSOLE_KEY_PRESS_H_

// UTF-8, the encoding of the programs' own files and settings.
#ifndef KALENDO_TEXT_UTF8_H_
#define KALENDO_TEXT_UTF8_H_

#include <cstddef>
#include <optional>
#include <string_view>

namespace kalendo {

// Takes the next character from the front of `rest` into `character`. False,
// with nothing taken, at the end of the text or at bytes that are not UTF-8
// (a stray continuation byte, an overlong form, a surrogate, a character
// past U+10FFFF or one cut off by the end).
bool takeUtf8(std::string_view* rest, char32_t* character);

// The number of characters in UTF-8 `text`, or nothing when it is not UTF-8.
std::optional<std::size_t> utf8Length(std::string_view text);

}  // namespace kalendo

#endif  // KALENDO_TEXT_UTF8_H_

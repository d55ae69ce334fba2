// UTF-8 as the programs meet it in operators' files and in arguments: where
// a well-formed character starts and ends, and text made safe to show in a
// one-line message.
#ifndef KALENDO_TEXT_UTF8_H_
#define KALENDO_TEXT_UTF8_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalendo {

// The length (1 to 4) of the well-formed UTF-8 character at the front of
// `text` (by the rules of RFC 3629), with its code point in `codePoint`. 0,
// with `codePoint` untouched and what is wrong in `reason` when it is given,
// when `text` is empty or starts with anything else: a stray continuation
// byte, a sequence cut off, an overlong form, a surrogate (U+D800 to
// U+DFFF), a code point past U+10FFFF or a byte that UTF-8 never uses.
std::size_t decodeUtf8(std::string_view text, char32_t* codePoint,
                       std::string* reason = nullptr);

// True when all of `text` is well-formed UTF-8.
bool isUtf8(std::string_view text);

// Every byte of `bytes` as \xNN, such as \xE2\x94 for a cut-off sequence.
std::string hexEscapes(std::string_view bytes);

// The first `most` bytes of `text`, or fewer so as not to cut a UTF-8
// character in two: a message that shortens a text shows whole characters.
std::string_view cutAtCharacter(std::string_view text, std::size_t most);

// The number of characters in `text`, or nothing when it is not all
// well-formed UTF-8: the columns a text of the box or a title takes.
std::optional<std::size_t> utf8Characters(std::string_view text);

// `text` with every byte that would not show as itself in a message written
// as \xNN: control bytes (NUL to US, a tab and a CR among them, and DEL),
// bytes that are not part of a well-formed UTF-8 character, and every byte
// of a character that shows nothing or passes for a plain space (the C1
// controls, no-break and other spaces, zero-width characters and direction
// marks, and the byte-order mark U+FEFF, shown as \xEF\xBB\xBF). A plain
// space, a backslash and every other character stay as they are.
std::string visibleText(std::string_view text);

}  // namespace kalendo

#endif  // KALENDO_TEXT_UTF8_H_

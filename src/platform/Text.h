// Text helpers for the UTF-8 strings the program keeps inside: validation, the Windows-1252
// conversions used at the boundary with files made on the original platform, ASCII case folding,
// trimming and code-point counting. They work on bytes only; they know nothing of files, locales
// or Unicode case rules beyond ASCII, and never throw on malformed input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantro::platform {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// Windows-1252 bytes to UTF-8, with the full table for 0x80-0x9F; the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. A character with no Windows-1252 byte becomes '?'; a byte that is not
// part of a valid UTF-8 sequence is passed through as it is. U+0081, U+008D, U+008F, U+0090 and
// U+009D go back to their own bytes, so cp1252ToUtf8 followed by this is the identity.
std::string utf8ToCp1252(std::string_view utf8);

// Valid UTF-8 is returned as it is; anything else is read as Windows-1252.
std::string decodeText(std::string_view bytes);

// ASCII case folding; bytes outside A-Z / a-z (including every byte of a multi-byte character)
// are left alone.
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Orders without regard to ASCII case; texts that differ only in case are then ordered by their
// raw bytes, so the order is total and a sort with it is deterministic.
bool lessIgnoreCase(std::string_view a, std::string_view b);

// `text` with every occurrence of `find` replaced, left to right, each once: an empty `find`
// changes nothing and a replacement containing `find` is not searched again.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// `text` without the blanks and tabs at either end.
std::string trimBlanks(std::string_view text);
// `text` without the blanks (U+0020) at either end; a tab or any other white space stays.
std::string trimSpaces(std::string_view text);

// The number of code points; each byte that is not part of a valid sequence counts as one.
std::size_t utf8Length(std::string_view text);
// The first `codePoints` code points of `text` (counted as utf8Length counts them); never cuts a
// valid multi-byte character in two.
std::string utf8Prefix(std::string_view text, std::size_t codePoints);
// The byte offset at which code point number `codePoints` (counted from 0) starts; the text's size
// when it has fewer.
std::size_t utf8Offset(std::string_view text, std::size_t codePoints);

}  // namespace vantro::platform

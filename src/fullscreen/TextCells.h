// Text as the terminal lays it out: code points, each taking 0, 1 or 2 columns. Bytes that are
// not valid UTF-8 become U+FFFD, so nothing typed or received can break a row's width.
#pragma once

#include <string>
#include <string_view>

namespace vantro::fullscreen {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// Columns one character takes: 2 for wide (East Asian) characters, 0 for combining marks,
// 1 otherwise; control characters count 1, as they are shown as blanks.
int charColumns(char32_t c);
int textColumns(std::u32string_view text);
// The longest start of `text` that fits in `columns`.
std::u32string fitColumns(std::u32string_view text, int columns);

}  // namespace vantro::fullscreen

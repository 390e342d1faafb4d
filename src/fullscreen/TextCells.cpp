#include "fullscreen/TextCells.h"

#include <utf8proc.h>

namespace vantro::fullscreen {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &c);
    if (used <= 0) {
      out.push_back(U'\uFFFD');
      ++bytes;
      --left;
      continue;
    }
    out.push_back(static_cast<char32_t>(c));
    bytes += used;
    left -= used;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    utf8proc_uint8_t buffer[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
  }
  return out;
}

int charColumns(char32_t c) {
  if (c < 0x20 || c == 0x7f) return 1;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
}

int textColumns(std::u32string_view text) {
  int columns = 0;
  for (char32_t c : text) columns += charColumns(c);
  return columns;
}

std::u32string fitColumns(std::u32string_view text, int columns) {
  int used = 0;
  std::size_t count = 0;
  for (; count < text.size(); ++count) {
    const int width = charColumns(text[count]);
    if (used + width > columns) break;
    used += width;
  }
  return std::u32string(text.substr(0, count));
}

}  // namespace vantro::fullscreen

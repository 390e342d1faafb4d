#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vantro::platform {

namespace {

// Code points of Windows-1252 bytes 0x80-0x9F. The five bytes the code page leaves undefined keep
// the C1 control of the same number.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80-0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88-0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90-0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98-0x9F
};

// char may be signed, so bytes from 0x80 up would compare as negative without this conversion.
std::uint8_t byteAt(std::string_view s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}

bool isContinuation(std::string_view s, std::size_t i, std::uint8_t low = 0x80,
                    std::uint8_t high = 0xBF) {
  // A sequence cut off by the end of the text thus counts as malformed instead of being read past
  // the end.
  if (i >= s.size()) return false;
  const std::uint8_t b = byteAt(s, i);
  return b >= low && b <= high;
}

// Decodes the sequence starting at `pos`. Returns its length (1-4) and stores the code point, or
// returns 0 when the bytes there are not a well-formed sequence (Unicode table 3-7).
std::size_t decodeAt(std::string_view s, std::size_t pos, char32_t& codePoint) {
  // The caller must ensure pos < s.size(); just the bytes after the lead are bounds-checked.
  const std::uint8_t lead = byteAt(s, pos);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  std::uint8_t secondLow = 0x80;
  std::uint8_t secondHigh = 0xBF;
  char32_t value = 0;
  // 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes; they fall
  // through to the 0 result, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) secondLow = 0x90;   // no overlong forms
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The second byte alone has a range that depends on the lead, so it is checked here first; the
  // loop then applies the general range.
  if (!isContinuation(s, pos + 1, secondLow, secondHigh)) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(s, pos + i)) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
    value = (value << 6) | (byteAt(s, pos + i) & 0x3Fu);
  }
  codePoint = value;
  return length;
}

// Does not check for surrogates or values past U+10FFFF; the callers here pass table entries and
// single byte values, which are neither.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The Windows-1252 byte of a code point, or '?' when the code page has none.
char cp1252ByteOf(char32_t cp) {
  // These ranges have the same number in both encodings. U+0080 to U+009F must go through the
  // table: U+0081 is found there and keeps its byte, while U+0080 is not and becomes '?'.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Bytes outside A-Z stay as they are, so multi-byte UTF-8 sequences survive and accented letters
// keep their case.
char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Byte count of the first `codePoints` code points (an invalid byte counts as one).
std::size_t prefixBytes(std::string_view text, std::size_t codePoints) {
  std::size_t pos = 0;
  char32_t cp = 0;
  // Stops at the end of the text, so asking for more code points than there are gives the full
  // size.
  for (std::size_t n = 0; n < codePoints && pos < text.size(); ++n) {
    const std::size_t length = decodeAt(text, pos, cp);
    pos += length == 0 ? 1 : length;
  }
  return pos;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Runs of ASCII are the common case; skip them without decoding.
    if (byteAt(text, pos) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t length = decodeAt(text, pos, cp);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      appendUtf8(out, kCp1252High[b - 0x80u]);
    } else {
      // 0xA0 to 0xFF equal their code points, so the byte is passed on directly: 0xE9 becomes C3
      // A9.
      appendUtf8(out, b);
    }
  }
  return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t cp = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t length = decodeAt(utf8, pos, cp);
    if (length == 0) {
      out += utf8[pos];  // not UTF-8: passed through as it is
      ++pos;
      continue;
    }
    out += cp1252ByteOf(cp);
    pos += length;
  }
  return out;
}

// One malformed sequence makes the whole text Windows-1252; the two are not mixed. The bytes C3 A9
// stay a single UTF-8 character, while a lone E9 fails validation and is converted.
std::string decodeText(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  return cp1252ToUtf8(bytes);
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upperAscii);
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test must come first, since std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

// Ignores case first, then falls back on length and raw bytes, so only identical strings compare
// as equivalent. An ordered container using it keeps "A" and "a" as two entries, next to each
// other with "A" first.
bool lessIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned values place bytes from 0x80 up after ASCII, matching the raw comparison at the
    // end.
    const auto x = static_cast<std::uint8_t>(lowerAscii(a[i]));
    const auto y = static_cast<std::uint8_t>(lowerAscii(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Equal but for case: the raw bytes decide (std::string_view compares as unsigned char).
  return a < b;
}

std::string trimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string trimSpaces(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

std::size_t utf8Length(std::string_view text) {
  std::size_t count = 0;
  char32_t cp = 0;
  // The count rises once per step whether the step covers a whole sequence or one malformed byte,
  // which keeps it consistent with prefixBytes.
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    const std::size_t length = decodeAt(text, pos, cp);
    pos += length == 0 ? 1 : length;
  }
  return count;
}

std::string utf8Prefix(std::string_view text, std::size_t codePoints) {
  return std::string(text.substr(0, prefixBytes(text, codePoints)));
}

std::size_t utf8Offset(std::string_view text, std::size_t codePoints) {
  return prefixBytes(text, codePoints);
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty pattern matches at every position without advancing `from`, so the loop would never
  // end.
  if (find.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    // The search resumes in the source text after the match, so replacements are not searched
    // again and matches do not overlap: replacing "aa" in "aaa" with "b" gives "ba".
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

}  // namespace vantro::platform

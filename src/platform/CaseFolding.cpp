#include "platform/CaseFolding.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Text.h"

namespace vantro::platform {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool isAscii(std::string_view text) {
  const char* bytes = text.data();
  std::size_t left = text.size();
  std::uint64_t seen = 0;
  // Eight bytes at a time: only a byte at or above 0x80 sets a high bit.
  for (; left >= sizeof seen; left -= sizeof seen, bytes += sizeof seen) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    seen |= word;
  }
  for (; left > 0; --left, ++bytes) seen |= static_cast<unsigned char>(*bytes);
  return (seen & kHighBits) == 0;
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether lower-case ASCII `needle` (not empty) occurs in ASCII `text` without regard to case.
bool containsLowerAscii(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return false;
  const char first = needle.front();
  const char firstUpper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A')
                                                         : first;
  const std::string_view rest = needle.substr(1);
  const std::size_t lastStart = text.size() - needle.size();
  for (std::size_t at = 0; at <= lastStart; ++at) {
    const char c = text[at];
    if (c != first && c != firstUpper) continue;
    std::size_t i = 0;
    while (i < rest.size() && lowerAscii(text[at + 1 + i]) == rest[i]) ++i;
    if (i == rest.size()) return true;
  }
  return false;
}

// Valid UTF-8 folded and composed by utf8proc.
std::string foldValidUtf8(std::string_view text) {
  utf8proc_uint8_t* mapped = nullptr;
  const auto options =
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD);
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                   static_cast<utf8proc_ssize_t>(text.size()), &mapped, options);
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  // Only memory running out fails on valid input; ASCII folding is then the best left to do.
  if (length < 0 || mapped == nullptr) return toLowerAscii(text);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

}  // namespace

std::string foldCase(std::string_view text) {
  if (isAscii(text)) return toLowerAscii(text);
  if (!isValidUtf8(text)) return foldValidUtf8(cp1252ToUtf8(text));
  return foldValidUtf8(text);
}

std::string lowerCase(std::string_view text) {
  if (isAscii(text)) return toLowerAscii(text);
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  for (utf8proc_ssize_t at = 0; at < size;) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &codePoint);
    if (length <= 0) {
      out += text[static_cast<std::size_t>(at)];
      ++at;
      continue;
    }
    utf8proc_uint8_t encoded[4];
    const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_tolower(codePoint), encoded);
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
    at += length;
  }
  return out;
}

FoldedSearch::FoldedSearch(std::string_view query)
    : query_(foldCase(query)), asciiQuery_(isAscii(query_)) {}

bool FoldedSearch::foundIn(std::string_view text) const {
  if (query_.empty()) return true;
  if (isAscii(text)) {
    // An ASCII text folds to ASCII, which cannot hold a folded character above ASCII.
    return asciiQuery_ && containsLowerAscii(text, query_);
  }
  return foldCase(text).find(query_) != std::string::npos;
}

}  // namespace vantro::platform

#include "platform/CaseFolding.h"

#include <utf8proc.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Text.h"

namespace vantro::platform {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t loadWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// 0x80 in every byte of `x` that is zero, nothing elsewhere (no carries between bytes).
std::uint64_t zeroBytes(std::uint64_t x) {
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The index of the byte that the lowest-addressed marked byte of `mask` stands for.
unsigned firstMarkedByte(std::uint64_t mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<unsigned>(std::countr_zero(mask)) / 8;
  } else {
    return static_cast<unsigned>(std::countl_zero(mask)) / 8;
  }
}

std::uint64_t withoutFirstMarkedByte(std::uint64_t mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return mask & (mask - 1);
  } else {
    return mask & ~(std::uint64_t{0x80} << (56 - 8 * firstMarkedByte(mask)));
  }
}

bool isAscii(std::string_view text) {
  const char* bytes = text.data();
  std::size_t left = text.size();
  std::uint64_t seen = 0;
  // Eight bytes at a time: only a byte at or above 0x80 sets a high bit.
  for (; left >= sizeof seen; left -= sizeof seen, bytes += sizeof seen) seen |= loadWord(bytes);
  for (; left > 0; --left, ++bytes) seen |= static_cast<unsigned char>(*bytes);
  return (seen & kHighBits) == 0;
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// One byte of a lower-case ASCII needle, compared eight text bytes at a time without regard to
// case: a letter differs from its capital in bit 5 only, so that bit is set in the text first.
struct WordMatcher {
  explicit WordMatcher(char c)
      : caseBit(isLowerLetter(c) ? 0x20 * kOnes : 0),
        pattern(static_cast<unsigned char>(c) * kOnes) {}
  std::uint64_t matches(std::uint64_t word) const { return zeroBytes((word | caseBit) ^ pattern); }

  std::uint64_t caseBit;
  std::uint64_t pattern;
};

bool matchesAt(std::string_view text, std::size_t at, std::string_view needle) {
  for (std::size_t i = 0; i < needle.size(); ++i) {
    if (lowerAscii(text[at + i]) != needle[i]) return false;
  }
  return true;
}

// Whether lower-case ASCII `needle` (not empty) occurs in ASCII `text` without regard to case.
// Eight starting places are tried at once on the needle's first and last bytes; only places where
// both match are compared in full.
bool containsLowerAscii(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return false;
  const std::size_t lastStart = text.size() - needle.size();
  const std::size_t lastOffset = needle.size() - 1;
  const WordMatcher first(needle.front());
  const WordMatcher last(needle.back());
  std::size_t at = 0;
  // Each step reads the eight bytes from `at` and the eight from `at` + `lastOffset`.
  for (; at + lastOffset + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t mask = first.matches(loadWord(text.data() + at));
    if (mask != 0) mask &= last.matches(loadWord(text.data() + at + lastOffset));
    for (; mask != 0; mask = withoutFirstMarkedByte(mask)) {
      if (matchesAt(text, at + firstMarkedByte(mask), needle)) return true;
    }
  }
  for (; at <= lastStart; ++at) {
    if (matchesAt(text, at, needle)) return true;
  }
  return false;
}

// Valid UTF-8 folded and composed by utf8proc.
std::string foldWithUtf8proc(std::string_view text) {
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

// Below U+0300 (Latin letters, their accented forms, IPA, spacing modifiers) every character is a
// starter that nothing composes onto, so folding and composing a text made only of them is
// folding and composing each character alone: a table lookup per character, made once.
constexpr char32_t kFirstCombiningMark = 0x300;
constexpr unsigned char kFirstLead = 0xC2;  // U+0080
constexpr unsigned char kLastLead = 0xCB;   // U+02C0 ... U+02FF

class LatinFolds {
 public:
  // The longest fold the table holds; a character folding to more is left to utf8proc.
  static constexpr std::size_t kLongest = 4;
  static constexpr unsigned char kNotInTable = 0xFF;

  LatinFolds() {
    for (char32_t c = 0x80; c < kFirstCombiningMark; ++c) {
      const char bytes[2] = {static_cast<char>(0xC0 | (c >> 6)),
                             static_cast<char>(0x80 | (c & 0x3F))};
      const std::string folded = foldWithUtf8proc(std::string_view(bytes, 2));
      Fold& fold = folds_[c - 0x80];
      if (folded.size() > kLongest) continue;
      fold.size = static_cast<unsigned char>(folded.size());
      std::memcpy(fold.bytes.data(), folded.data(), fold.size);
    }
  }

  // Appends the fold of `text` to `out` when `text` holds only ASCII and well-formed characters
  // below U+0300; false (and `out` unspecified) for anything else.
  bool appendFold(std::string_view text, std::string& out) const {
    const std::size_t start = out.size();
    // A two-byte character folds to at most kLongest bytes: never more than twice its size.
    out.resize(start + 2 * text.size());
    char* write = out.data() + start;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto lead = static_cast<unsigned char>(text[at]);
      if (lead < 0x80) {
        *write++ = lowerAscii(text[at]);
        continue;
      }
      if (lead < kFirstLead || lead > kLastLead || at + 1 >= text.size()) return false;
      const auto trail = static_cast<unsigned char>(text[at + 1]);
      if ((trail & 0xC0u) != 0x80) return false;
      const Fold& fold = folds_[((lead & 0x1Fu) << 6 | (trail & 0x3Fu)) - 0x80];
      if (fold.size == kNotInTable) return false;
      std::memcpy(write, fold.bytes.data(), kLongest);
      write += fold.size;
      ++at;
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return true;
  }

 private:
  struct Fold {
    std::array<char, kLongest> bytes{};
    unsigned char size = kNotInTable;
  };
  std::array<Fold, kFirstCombiningMark - 0x80> folds_;
};

const LatinFolds& latinFolds() {
  static const LatinFolds folds;
  return folds;
}

// Not ASCII: through the table when it can, else read as Windows-1252 when it is not UTF-8, and
// through utf8proc.
std::string foldBeyondAscii(std::string_view text) {
  std::string out;
  if (latinFolds().appendFold(text, out)) return out;
  if (isValidUtf8(text)) return foldWithUtf8proc(text);
  const std::string decoded = cp1252ToUtf8(text);
  out.clear();
  if (latinFolds().appendFold(decoded, out)) return out;
  return foldWithUtf8proc(decoded);
}

}  // namespace

std::string foldCase(std::string_view text) {
  if (isAscii(text)) return toLowerAscii(text);
  return foldBeyondAscii(text);
}

namespace {

// Each well-formed character through `map`; other bytes are copied as they are.
std::string mapEachCharacter(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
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
    const utf8proc_ssize_t written = utf8proc_encode_char(map(codePoint), encoded);
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
    at += length;
  }
  return out;
}

}  // namespace

std::string lowerCase(std::string_view text) {
  if (isAscii(text)) return toLowerAscii(text);
  return mapEachCharacter(text, utf8proc_tolower);
}

namespace {

// utf8proc gives the sharp s the capital U+1E9E, which Unicode's own one-character mapping does not
// do: a name upper-cased keeps the letter it had.
utf8proc_int32_t upperOf(utf8proc_int32_t c) {
  constexpr utf8proc_int32_t kSharpS = 0xDF;
  return c == kSharpS ? c : utf8proc_toupper(c);
}

}  // namespace

std::string upperCase(std::string_view text) {
  if (isAscii(text)) return toUpperAscii(text);
  return mapEachCharacter(text, upperOf);
}

FoldedSearch::FoldedSearch(std::string_view query)
    : query_(foldCase(query)), asciiQuery_(isAscii(query_)) {}

bool FoldedSearch::foundIn(std::string_view text) const {
  if (query_.empty()) return true;
  if (isAscii(text)) {
    // An ASCII text folds to ASCII, which cannot hold a folded character above ASCII.
    return asciiQuery_ && containsLowerAscii(text, query_);
  }
  // Latin names are folded into one buffer, used again by every search of this thread.
  thread_local std::string folded;
  folded.clear();
  if (latinFolds().appendFold(text, folded)) return folded.find(query_) != std::string::npos;
  return foldBeyondAscii(text).find(query_) != std::string::npos;
}

LowerCaseSearch::LowerCaseSearch(std::string_view query)
    : query_(lowerCase(query)), asciiQuery_(isAscii(query_)) {}

bool LowerCaseSearch::foundIn(std::string_view text) const {
  if (query_.empty()) return true;
  // An ASCII text lower-cases to ASCII; a query that lower-cases to more cannot be in it.
  if (isAscii(text)) return asciiQuery_ && containsLowerAscii(text, query_);
  return lowerCase(text).find(query_) != std::string::npos;
}

std::optional<std::string> firstHolding(const std::vector<std::string>& texts,
                                        std::string_view query) {
  const LowerCaseSearch search(query);
  for (const std::string& text : texts) {
    if (search.foundIn(text)) return text;
  }
  return std::nullopt;
}

}  // namespace vantro::platform

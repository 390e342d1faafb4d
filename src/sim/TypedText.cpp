#include "sim/TypedText.h"

#include "platform/Text.h"

namespace vantro::sim {

std::string applyTypedCharacter(const std::string& text, platform::WPARAM characterCode) {
  constexpr platform::WPARAM kBackspace = 8;
  if (characterCode == kBackspace) {
    std::string shorter = text;
    // Drop one whole UTF-8 character: continuation bytes first, then its lead byte.
    while (!shorter.empty() && (static_cast<unsigned char>(shorter.back()) & 0xC0) == 0x80) {
      shorter.pop_back();
    }
    if (!shorter.empty()) shorter.pop_back();
    return shorter;
  }
  if (characterCode < 32 || characterCode > 255) return text;
  const char byte = static_cast<char>(characterCode);
  return text + platform::cp1252ToUtf8(std::string_view(&byte, 1));
}

}  // namespace vantro::sim

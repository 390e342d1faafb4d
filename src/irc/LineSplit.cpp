#include "irc/LineSplit.h"

#include <algorithm>

namespace vantro::irc {

namespace {

bool continuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::vector<std::string> splitText(std::string_view text, std::size_t maxBytes) {
  // A UTF-8 character is four bytes at most, so every piece holds at least one.
  maxBytes = std::max<std::size_t>(maxBytes, 4);
  std::vector<std::string> pieces;
  while (text.size() > maxBytes) {
    std::size_t cut = maxBytes;
    while (cut > 0 && continuationByte(text[cut])) --cut;
    // A blank in the last third of the piece makes a kinder place to split.
    const std::size_t blank = text.substr(0, cut).rfind(' ');
    if (blank != std::string_view::npos && blank + 1 > cut - cut / 3) cut = blank + 1;
    pieces.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  if (!text.empty() || pieces.empty()) pieces.emplace_back(text);
  return pieces;
}

}  // namespace vantro::irc

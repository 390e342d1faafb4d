// Splitting a line with IRC formatting codes into pieces that each fit one protocol line. A cut
// falls only between whole codes and whole UTF-8 characters, never inside a colour code and its
// digits, and every piece after the first starts with the codes that put the formatting in force
// at its start back, so each piece shows as that part of the whole line would.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::irc {

// The pieces of `text`, each at most `maxBytes` bytes (at least 64, so the codes that carry the
// formatting over always fit beside some text); a blank near the end of a piece is preferred as
// the place to cut, and kept at the end of its piece.
std::vector<std::string> splitFormatted(std::string_view text, std::size_t maxBytes);

}  // namespace vantro::irc

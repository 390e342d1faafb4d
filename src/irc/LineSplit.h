// Splitting a text that is too long for one protocol line into several, each at most a given
// number of bytes, never inside a UTF-8 character and at a blank where one is near the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::irc {

// The pieces of `text`, in order, each at most `maxBytes` (at least 4) bytes; joined they give the
// text again (a blank split at is kept at the end of its piece).
std::vector<std::string> splitText(std::string_view text, std::size_t maxBytes);

}  // namespace vantro::irc

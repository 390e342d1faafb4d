// A paste of many lines is asked about before they all go to the room: a stray paste of a whole
// file must not flood the room. The same bound and words in every front end.
#pragma once

#include <cstddef>
#include <string>

namespace vantro::program {

// A paste sending more lines than this asks first.
inline constexpr std::size_t kPasteLinesSentUnasked = 3;

inline std::string pasteQuestion(std::size_t lines) {
  return "Send these " + std::to_string(lines) + " lines to the room, one after another?";
}

}  // namespace vantro::program

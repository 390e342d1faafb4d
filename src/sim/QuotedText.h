// Writes a text as one quoted word of the scenario language (escapes \" \\ \t \r \n), so that
// event lines and the words that expect them read the same.
#pragma once

#include <string>
#include <string_view>

namespace vantro::sim {

std::string quotedWord(std::string_view text);

}  // namespace vantro::sim

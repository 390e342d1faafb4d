// Turns a room line in the chat client's HTML subset into terminal text: font colours become
// terminal colours (restored at each closing tag), bold/italic/underline become the matching
// attributes, other tags are dropped and the common entities decoded.
#pragma once

#include <string>
#include <string_view>

namespace vantro::program {

std::string htmlToTerminal(std::string_view html, bool colours);

}  // namespace vantro::program

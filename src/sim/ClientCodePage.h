// The client's code page is the system's, and on this platform that is UTF-8: a name it shows
// keeps every character it holds. Text that is not valid UTF-8 (a network may send such bytes) is
// read as Windows-1252, as the program reads such text. Captions, room lines and list entries all
// pass through here, so a name read from the client's memory finds the window captioned with it.
#pragma once

#include <string>
#include <string_view>

namespace vantro::sim {

std::string inClientCodePage(std::string_view text);

}  // namespace vantro::sim

// The client is a single-byte code-page program: a name it shows is what that code page can hold.
// Text that is not valid UTF-8 is read as Windows-1252 (as the program reads such text), and a
// character the code page lacks shows as '?'. Captions, room lines and list entries all pass
// through here, so a name read from the client's memory finds the window captioned with it.
#pragma once

#include <string>
#include <string_view>

namespace vantro::sim {

std::string inClientCodePage(std::string_view text);

}  // namespace vantro::sim

// What a character typed into an edit box does to the box's text: Backspace takes the last
// character away, a control character does nothing, any other code is added (code-page
// characters become their UTF-8 form).
#pragma once

#include <string>

#include "platform/WinTypes.h"

namespace vantro::sim {

std::string applyTypedCharacter(const std::string& text, platform::WPARAM characterCode);

}  // namespace vantro::sim

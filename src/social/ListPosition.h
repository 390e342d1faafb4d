// The position typed after a command that names one entry of a list (retrig, reimm, note,
// renote): a decimal with blanks around it, rounded to the nearest whole number (halves to even),
// within the 16 bits the lists count in. Anything else is no position.
#pragma once

#include <string_view>

namespace vantro::social {

// The position; throws (failing the step) when the text is no number or lies beyond 16 bits. A
// negative position is returned as it is: the lists read it as past the end.
int listPosition(std::string_view typed);

}  // namespace vantro::social

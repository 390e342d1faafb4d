// Breaks a styled line into rows of a given width, keeping words whole: a row breaks at the last
// blank that fits, the blanks at the break are dropped, and only a word longer than a whole row
// is cut.
#pragma once

#include <vector>

#include "fullscreen/StyledText.h"

namespace vantro::fullscreen {

// At least one row, even for an empty line; a width below 1 is taken as 1.
std::vector<StyledLine> wrapLine(const StyledLine& line, int width);

}  // namespace vantro::fullscreen

// The text forms the CD players give: a track number in decimal, a length as minutes and
// two-digit seconds ("47:12", "0:06"), whole seconds rounded down.
#pragma once

#include <cstdint>
#include <string>

namespace vantro::cd {

std::string minutesAndSeconds(std::int64_t seconds);

}  // namespace vantro::cd

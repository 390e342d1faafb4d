// Whole seconds and the m:s form the jukebox shows positions and lengths in: rounded to the
// nearest second with ties to even, kept in a signed 16-bit number, minutes and seconds without
// leading zeros, nothing loaded (-1) shown as 0:0.
#pragma once

#include <cstdint>
#include <string>

namespace vantro::jukebox {

// Seconds rounded to the nearest whole second, ties to even, as a signed 16-bit number (values
// beyond its range are clamped to it).
std::int16_t wholeSeconds(double seconds);
// "m:s": 185 -> "3:5", -1 -> "0:0".
std::string minutesSeconds(std::int16_t seconds);

}  // namespace vantro::jukebox

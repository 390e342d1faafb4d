/*
 * Turns a duration into display text in two steps, first narrowing it, then splitting it into
 * minutes and seconds.
 */
#include "jukebox/TimeDisplay.h"

#include <cmath>
#include <limits>

namespace vantro::jukebox {

std::int16_t wholeSeconds(double seconds) {
  // NaN would pass both range tests below and reach the cast, which is undefined for it.
  if (std::isnan(seconds)) return 0;
  const double rounded = std::nearbyint(seconds);  // the default rounding mode: ties to even
  if (rounded >= std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  if (rounded <= std::numeric_limits<std::int16_t>::min()) {
    return std::numeric_limits<std::int16_t>::min();
  }
  return static_cast<std::int16_t>(rounded);
}

std::string minutesSeconds(std::int16_t seconds) {
  int remainder = seconds % 60;  // the sign of the dividend
  // -1 / 60 is already 0, so this completes "0:0".
  if (remainder == -1) remainder = 0;
  return std::to_string(seconds / 60) + ":" + std::to_string(remainder);
}

}  // namespace vantro::jukebox

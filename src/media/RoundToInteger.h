// Rounding a real number to an integer type without undefined behaviour: converting a floating
// value the integer type cannot hold is undefined, so the value is clamped first.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace vantro::media {

// The nearest value of `Int` (halves away from zero); values beyond its range give its minimum or
// maximum, NaN gives 0.
template <std::integral Int>
Int roundToInteger(double value) {
  if (std::isnan(value)) return 0;
  // The bounds as doubles: the minimum is a power of two and exact; the maximum may round up to
  // one past the range, so anything at or above it saturates.
  constexpr double kLowest = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kBeyond = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
  const double rounded = std::round(value);
  if (rounded < kLowest) return std::numeric_limits<Int>::min();
  if (rounded >= kBeyond) return std::numeric_limits<Int>::max();
  return static_cast<Int>(rounded);
}

}  // namespace vantro::media

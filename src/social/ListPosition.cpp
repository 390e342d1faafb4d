/*
 * Turns typed text into a list position, throwing for whatever cannot be one.
 */
#include "social/ListPosition.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/Decimal.h"

namespace vantro::social {

int listPosition(std::string_view typed) {
  const std::optional<double> value = platform::parseDecimal(typed);
  if (!value) throw std::invalid_argument("not a number");
  // So 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(*value);  // the default rounding: halves to even
  // Checked after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and throws.
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max()) {
    throw std::out_of_range("not a list position");
  }
  return static_cast<int>(rounded);
}

}  // namespace vantro::social

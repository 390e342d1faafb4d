/*
 * Turns count text into a number and back, with one fallback of 0 for whatever does not parse.
 */
#include "idle/IdleNumbers.h"

#include "platform/Decimal.h"

namespace vantro::idle {

long long idleCount(std::string_view text) {
  return platform::parseWholeNumber(text, 0, kLargestIdleCount).value_or(0);
}

std::string idleCountPlusOne(std::string_view text) {
  // The sum may pass the largest readable count: 2147483647 gives "2147483648", which the next
  // read takes as 0.
  return std::to_string(idleCount(text) + 1);
}

}  // namespace vantro::idle

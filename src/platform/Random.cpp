/*
 * Turns a clock reading and the base seed into repeatable draws: drawOneTo reseeds, then scales
 * next() to 1..n.
 */
#include "platform/Random.h"

#include <bit>
#include <cmath>

namespace vantro::platform {

namespace {

// splitmix64: small, fast and good enough for taunts and shuffles.
std::uint64_t mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void Random::reseed(double clockSeconds) {
  state_ = baseSeed_ ^ std::bit_cast<std::uint64_t>(clockSeconds);
  mix(state_);
}

double Random::next() {
  // The top 53 bits fit a double exactly and the divisor is 2^53, so the result stays below 1.
  return static_cast<double>(mix(state_) >> 11) * (1.0 / 9007199254740992.0);
}

int Random::drawOneTo(int n, double clockSeconds) {
  reseed(clockSeconds);
  // With n = 6, a draw of 0.5 gives floor(3.0) + 1 = 4.
  return static_cast<int>(std::floor(next() * n)) + 1;
}

}  // namespace vantro::platform

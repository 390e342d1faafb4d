// The random draws of the program (taunts, random play). Draws are re-seeded from the clock
// before each one, as the program always did; a fixed base seed makes every run with the same
// clock readings draw the same numbers (scenarios run on a virtual clock).
#pragma once

#include <cstdint>

namespace vantro::platform {

class Random {
 public:
  explicit Random(std::uint64_t baseSeed) : baseSeed_(baseSeed), state_(baseSeed) {}

  // Starts a new sequence from the clock reading (seconds) and the base seed.
  void reseed(double clockSeconds);
  // Uniform in [0, 1).
  double next();
  // 1 to n with equal chance (n >= 1), re-seeded from the clock first.
  int drawOneTo(int n, double clockSeconds);

 private:
  std::uint64_t baseSeed_;
  std::uint64_t state_;
};

}  // namespace vantro::platform

/*
 * Runs one table of doubles through roundToInteger for a signed 16-bit, a signed 64-bit and an
 * unsigned 32-bit target, so a row can show the same input fitting one type and clamping in
 * another. Halves round away from zero, values beyond a type's range stop at its nearest limit,
 * and NaN gives 0.
 */
#include "media/RoundToInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vantro::media {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundToInteger, RoundsHalvesAwayFromZeroAndSaturatesOutsideTheRange) {
  struct Case {
    double value;
    std::int16_t int16;
    std::int64_t int64;
    // Negative inputs clamp to 0 in this column: -2.5 gives -3 for the signed types and 0 here.
    std::uint32_t uint32;
  };
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::uint32_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
  const Case cases[] = {
      {0.0, 0, 0, 0},
      {-0.0, 0, 0, 0},
      {2.5, 3, 3, 3},
      {-2.5, -3, -3, 0},
      {0.49, 0, 0, 0},
      {32766.6, 32767, 32767, 32767},
      {32767.5, 32767, 32768, 32768},  // rounds to one past the int16 range
      {-32768.4, -32768, -32768, 0},
      {-32768.6, -32768, -32769, 0},
      {4294967295.4, 32767, 4294967295, kMaxU32},
      {4294967295.5, 32767, 4294967296, kMaxU32},
      {9.2233720368547758e18, 32767, kMax64, kMaxU32},  // 2^63: one past int64
      {-9.2233720368547758e18, -32768, kMin64, 0},      // -2^63 fits exactly
      {1e300, 32767, kMax64, kMaxU32},
      {-1e300, -32768, kMin64, 0},
      {kInf, 32767, kMax64, kMaxU32},
      {-kInf, -32768, kMin64, 0},
      {kNaN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Adds the input to a failure's message, since the expectations name only the expression
    // c.value.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundToInteger<std::int16_t>(c.value), c.int16);
    EXPECT_EQ(roundToInteger<std::int64_t>(c.value), c.int64);
    EXPECT_EQ(roundToInteger<std::uint32_t>(c.value), c.uint32);
  }
}

}  // namespace
}  // namespace vantro::media

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace vantro::platform {
namespace {

TEST(RandomDraws, StayWithinOneToNAndReachEveryValue) {
  Random random(42);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const int drawn = random.drawOneTo(4, i * 0.37);
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 4);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(random.drawOneTo(1, i), 1);
}

TEST(RandomDraws, TheSameSeedAndClockDrawTheSame) {
  Random a(7);
  Random b(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.drawOneTo(100, i * 1.5), b.drawOneTo(100, i * 1.5));
}

}  // namespace
}  // namespace vantro::platform

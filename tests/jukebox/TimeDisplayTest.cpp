/*
 * Checks both steps from a player's position to the shown text: rounding to whole seconds, then
 * splitting into minutes and unpadded seconds.
 */
#include "jukebox/TimeDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::jukebox {
namespace {

TEST(TimeDisplay, RoundsToTheNearestSecondTiesToEvenAndShowsMinutesAndSeconds) {
  struct Case {
    double seconds;
    int whole;
    std::string shown;
  };
  // Ties go to the even second: 1.5 and 2.5 both give 2. Huge values stop at 32767, which is 546 *
  // 60 + 7.
  const std::vector<Case> cases = {
      {-1, -1, "0:0"},  // nothing loaded
      {0, 0, "0:0"},      {0.5, 0, "0:0"},        {1.5, 2, "0:2"},       {2.5, 2, "0:2"},
      {59.4, 59, "0:59"}, {59.5, 60, "1:0"},      {60.5, 60, "1:0"},     {61.5, 62, "1:2"},
      {185, 185, "3:5"},  {3599.6, 3600, "60:0"}, {1e9, 32767, "546:7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeSeconds(c.seconds), c.whole) << c.seconds;
    EXPECT_EQ(minutesSeconds(wholeSeconds(c.seconds)), c.shown) << c.seconds;
  }
}

}  // namespace
}  // namespace vantro::jukebox

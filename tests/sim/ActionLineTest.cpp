// An action as the client writes it, and read back: one italic span and nothing else.
#include "sim/ActionLine.h"

#include <gtest/gtest.h>

namespace vantro::sim {
namespace {

TEST(ActionLineTest, AnActionIsOneItalicSpan) {
  EXPECT_EQ(actionOf(actionLine("waves")), "waves");
  EXPECT_EQ(actionOf("<i>waves <b>hard</b></i>"), "waves <b>hard</b>");
  for (const char* line : {"waves", "<i></i>", "<i>a</i> and <i>b</i>", "x <i>a</i>", "<i>a"}) {
    EXPECT_FALSE(actionOf(line).has_value()) << line;
  }
}

}  // namespace
}  // namespace vantro::sim

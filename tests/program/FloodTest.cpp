// Floods that keep waits overlapping for as long as they last: a member saying a trigger word
// faster than its check takes, and the user scrolling the notes again and again. Each runs to its
// end, and the member is ignored as soon as his first check ends, not after the flood.
#include <gtest/gtest.h>

#include <string>

#include "BotRun.h"

namespace vantro::program {
namespace {

// "at T say|send ..." every `step` seconds from `from`, `count` times.
std::string every(double from, double step, int count, const std::string& action) {
  std::string lines;
  lines.reserve(static_cast<std::size_t>(count) * (action.size() + 16));
  char at[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(at, sizeof at, "at %.3f ", from + i * step);
    lines += at;
    lines += action;
    lines += '\n';
  }
  return lines;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(Flood, AMemberSayingATriggerWordEveryFifthOfASecondIsIgnoredAfterHisFirstCheck) {
  constexpr int kLines = 15'000;
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "member Bob\nfile Listy.txt \"bad word\\r\\n\"\nstart\n"
                            "at 1 send .axon\n" +
                            every(2.0, 0.2, kLines, "say Bob badword") + "run 3010\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  // The first line at 2.0 is checked for 0.9 s: then Bob is ignored, while his lines still come.
  EXPECT_NE(run.transcript.find("2.900 # ignore \"Bob\" on\n"), std::string::npos)
      << run.transcript.substr(0, 2000);
  // The lines said before that were each checked and told; none after it is shown.
  EXPECT_EQ(occurrences(run.transcript, "Bob: badword"), 5u) << run.transcript.substr(0, 2000);
  EXPECT_EQ(occurrences(run.transcript, "auto xed"), 5u);
  EXPECT_EQ(occurrences(run.transcript, "# ignore \"Bob\""), 1u);
}

TEST(Flood, ThirtyThousandNoteScrollsRunToTheirEnd) {
  constexpr int kScrolls = 30'000;
  const BotRun run =
      runBot(std::string(kDotPrefix) + "file List.txt \"first\\r\\nsecond\\r\\n\"\nstart\n" +
             "at 1 send .loadnote\n" + every(2.0, 0.5, kScrolls, "send .scnote") + "run 15010\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(occurrences(run.transcript, "Me: .scnote\n"), static_cast<std::size_t>(kScrolls));
  EXPECT_EQ(occurrences(run.transcript, " scrolling [2] notes"),
            static_cast<std::size_t>(kScrolls));
  EXPECT_EQ(occurrences(run.transcript, ">second [1 ]\n"), static_cast<std::size_t>(kScrolls));
}

}  // namespace
}  // namespace vantro::program

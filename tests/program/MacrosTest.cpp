// The canned lines on the simulated client, judged by the whole transcript after start-up: the art
// macros, the greetings block, scroll and greet.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"
#include "social/Macros.h"

namespace vantro::program {
namespace {

using testing_support::linesOf;
using testing_support::sent;

TEST(Greet, DrawsThreeLinesOfAHundredAndOneBlanksAroundTheName) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "start\nat 1 send \".greet Ann\"\nat 2 send .greet\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string blanks(101, ' ');
  // No waits: each line goes as soon as the client took the one before. The name keeps the blank
  // that separated it from the word.
  EXPECT_EQ(
      run.transcript,
      sent("1.050", ".greet Ann") + sent("1.100", " Ann !@#%$" + blanks + "$#%!&") +
          sent("1.150", "@#%^$" + blanks + "#$!&%") + sent("1.200", "&#%!$" + blanks + "@#&!%") +
          sent("2.050", ".greet") + sent("2.100", " !@#%$" + blanks + "$#%!&") +
          sent("2.150", "@#%^$" + blanks + "#$!&%") + sent("2.200", "&#%!$" + blanks + "@#&!%"));
}

TEST(Greetz, HeadingInTheTextStyleThreeNamesAndTheHandle) {
  const BotRun run = runBot(std::string(kDotPrefix) +
                            "ini dIr3.ini handle set DJ\nini dIr3.ini fcolor kaa 00ff00\n"
                            "ini dIr3.ini font foo Tahoma\nstart\nat 1 send .greetz\nrun 5\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::string style = "<font color=#00ff00> </font><font face=Tahoma>";
  const std::string indent(10, ' ');
  // Eight blanks, U+2039, a soft hyphen, the word, a soft hyphen, U+203A.
  EXPECT_EQ(run.transcript, sent("1.050", ".greetz") +
                                sent("1.100", style + "        \u2039\u00adGreetz\u00ad\u203a") +
                                sent("1.850", indent + std::string(social::kGreetedNames[0])) +
                                sent("2.600", indent + std::string(social::kGreetedNames[1])) +
                                sent("3.350", indent + std::string(social::kGreetedNames[2])) +
                                sent("4.100", style + "         and DJ"));
}

TEST(Scroll, SendsTheTextRawSixTimesWithPausesBetween) {
  const BotRun run =
      runBot(std::string(kDotPrefix) + "start\nat 1 send \".scroll <b>up</b>\"\nrun 6\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".scroll <b>up</b>") + sent("1.100", " <b>up</b>") +
                                sent("1.750", " <b>up</b>") + sent("2.400", " <b>up</b>") +
                                sent("3.050", " <b>up</b>") + sent("3.700", " <b>up</b>") +
                                sent("4.350", " <b>up</b>"));
}

// Every line is raw, starts with "." and blanks, and is followed by 0.7 s: a line shows every
// 0.75 s (0.05 s for the client to take it).
struct ArtCase {
  const char* word;
  std::size_t lines;
};

class ArtMacro : public ::testing::TestWithParam<ArtCase> {};

TEST_P(ArtMacro, SendsEachLineRawAndPausesAfterEach) {
  const ArtCase& c = GetParam();
  const BotRun run = runBot(std::string(kDotPrefix) + "start\nat 1 send ." + c.word +
                            "\nat 30 send .font?\nrun 31\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::vector<std::string> lines = linesOf(run.transcript);
  ASSERT_EQ(lines.size(), c.lines + 3) << run.transcript;
  EXPECT_EQ(lines[0], "1.050 Me: ." + std::string(c.word));
  for (std::size_t i = 0; i < c.lines; ++i) {
    const std::string& line = lines[i + 1];
    const int millis = 1100 + static_cast<int>(i) * 750;
    std::ostringstream time;
    time << millis / 1000 << "." << (millis % 1000 < 100 ? "0" : "") << millis % 1000 << " Me: ";
    EXPECT_TRUE(line.starts_with(time.str() + ". ")) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Words, ArtMacro,
                         ::testing::Values(ArtCase{"macro", 10}, ArtCase{"macro2", 26}),
                         [](const ::testing::TestParamInfo<ArtCase>& row) {
                           return std::string(row.param.word);
                         });

TEST(ArtMacro, SecondCarriesItsTagsTwoLinesOfTextAndTheSignature) {
  const BotRun run = runBot(std::string(kDotPrefix) + "start\nat 1 send .macro2\nrun 30\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  const std::vector<std::string> lines = linesOf(run.transcript);
  int bold = 0;
  int signed_ = 0;
  for (const std::string& line : lines) {
    if (line.find("<B>") != std::string::npos) ++bold;
    if (line.ends_with("-Korrin")) ++signed_;
  }
  EXPECT_EQ(bold, 2);
  EXPECT_EQ(signed_, 1);
  for (const char* tag : {"<Font Color=#ff3300>", "<Font Color=#gggggg>", "<Font Color=#996600>"}) {
    EXPECT_NE(run.transcript.find(tag), std::string::npos) << tag;
  }
  // The last line, 25 x 0.75 s after the first.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("19.850 Me: .")) << lines.back();
}

}  // namespace
}  // namespace vantro::program

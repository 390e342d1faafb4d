#include "program/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantro::program {
namespace {

struct Accepted {
  std::vector<std::string> args;
  std::optional<std::string> scenario;
  bool keep;
  std::optional<std::string> home;
  bool help;
  bool terminal = false;
};

void PrintTo(const Accepted& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << arg << ' ';
}

class OptionsAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(OptionsAccepted, SetsWhatTheArgumentsSay) {
  const Accepted& c = GetParam();
  OptionsError error;
  const auto options = parseOptions(c.args, error);
  ASSERT_TRUE(options.has_value()) << error.message;
  EXPECT_EQ(options->scenario, c.scenario);
  EXPECT_EQ(options->keep, c.keep);
  EXPECT_EQ(options->home, c.home);
  EXPECT_EQ(options->help, c.help);
  EXPECT_EQ(options->terminal, c.terminal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsAccepted,
    ::testing::Values(
        Accepted{{}, std::nullopt, false, std::nullopt, false},
        Accepted{{"--scenario", "a.scn"}, "a.scn", false, std::nullopt, false},
        Accepted{{"--scenario", "dir with blanks/a.scn"},
                 "dir with blanks/a.scn",
                 false,
                 std::nullopt,
                 false},
        Accepted{{"--home", "/tmp/h"}, std::nullopt, false, "/tmp/h", false},
        Accepted{{"--keep"}, std::nullopt, true, std::nullopt, false},
        Accepted{{"--help"}, std::nullopt, false, std::nullopt, true},
        Accepted{{"-h"}, std::nullopt, false, std::nullopt, true},
        Accepted{{"--terminal", "--home", "h"}, std::nullopt, false, "h", false, true},
        Accepted{{"--keep", "--scenario", "a.scn", "--home", "h"}, "a.scn", true, "h", false},
        Accepted{
            {"--scenario", "a.scn", "--scenario", "b.scn"}, "b.scn", false, std::nullopt, false}));

struct Rejected {
  std::vector<std::string> args;
  std::string named;  // the message names this
};

void PrintTo(const Rejected& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << arg << ' ';
}

class OptionsRejected : public ::testing::TestWithParam<Rejected> {};

TEST_P(OptionsRejected, SaysWhatWasWrong) {
  const Rejected& c = GetParam();
  OptionsError error;
  EXPECT_FALSE(parseOptions(c.args, error).has_value());
  EXPECT_NE(error.message.find(c.named), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsRejected,
                         ::testing::Values(Rejected{{"--scenario"}, "--scenario"},
                                           Rejected{{"--keep", "--home"}, "--home"},
                                           Rejected{{"--bogus"}, "--bogus"},
                                           Rejected{{"a.scn"}, "a.scn"},
                                           Rejected{{"--scenario", "a.scn", "-x"}, "-x"},
                                           Rejected{{"--Keep"}, "--Keep"}));

TEST(Options, UsageNamesEveryOption) {
  const std::string text = usage();
  for (const char* option : {"--scenario", "--home", "--keep"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(Options, LineKeepsLineModeOnATerminal) {
  OptionsError error;
  EXPECT_TRUE(parseOptions({"--line", "--home", "h"}, error)->line);
  EXPECT_FALSE(parseOptions({"--home", "h"}, error)->line);
  EXPECT_NE(usage().find("--line"), std::string::npos);
}

}  // namespace
}  // namespace vantro::program

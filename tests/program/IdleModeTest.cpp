// Idle mode on the simulated client, judged by the transcript after start-up and idle.ini: the
// idle commands, the restart question, the tick's lines and counters in virtual time.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BotRun.h"
#include "scenario/ScenarioRunner.h"

namespace vantro::program {
namespace {

using testing_support::reply;
using testing_support::sent;

constexpr std::string_view kWorld = "ini dIr3.ini trig tig .\nini dIr3.ini handle set DJ\n";

TEST(Idle, WithoutAReasonSaysSo) {
  const BotRun run = runBot(std::string(kWorld) + "start\nat 1 send .idle\nrun 22\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".idle") + reply("1.100", "idle [on]") +
                                sent("1.150", "0 /min. 0 /hr. 0 /day.") +
                                reply("21.100", "DJ.idle=<~~ didnt put a reason") +
                                sent("21.150", "1 /min. 0 /hr. 0 /day."));
}

struct RestartCase {
  const char* name;
  const char* answer;
  const char* counters;  // the counter line `idle` sends
};

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, IdleWhileIdlingAsksWhetherToStartOver) {
  const RestartCase& c = GetParam();
  const BotRun run =
      runBot(std::string(kWorld) + "answer \"are you sure\" " + c.answer +
             "\nstart\nat 1 send \".idle brb\"\nat 30 send \".idle back\"\nrun 31\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript,
            sent("1.050", ".idle brb") + reply("1.100", "idle [on]") +
                sent("1.150", "0 /min. 0 /hr. 0 /day.") + reply("21.100", "DJ.idle= brb") +
                sent("21.150", "1 /min. 0 /hr. 0 /day.") + sent("30.050", ".idle back") +
                "30.050 # msgbox \"are you sure you want to start over your idling session?\" "
                "yes-no -> " +
                c.answer + "\n" + reply("30.100", "idle [on]") + sent("30.150", c.counters));
}

INSTANTIATE_TEST_SUITE_P(Answers, Restart,
                         ::testing::Values(RestartCase{"No", "no", "1 /min. 0 /hr. 0 /day."},
                                           RestartCase{"Yes", "yes", "0 /min. 0 /hr. 0 /day."}),
                         caseName<RestartCase>);

TEST(Idle, SixtyTicksMakeAnHour) {
  // A tick is next due 20 seconds after the last one's lines went out, so 60 ticks take a little
  // over 1200 seconds.
  const BotRun run = runBot(std::string(kWorld) +
                            "start\nat 1 send .idle\nat 1210 send .xidle\n"
                            "run 1211\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_NE(run.transcript.find("Me: 59 /min. 0 /hr. 0 /day.\n"), std::string::npos);
  EXPECT_NE(run.transcript.find("Me: 0 /min. 1 /hr. 0 /day.\n"), std::string::npos);
  EXPECT_EQ(run.transcript.find("Me: 1 /min. 1 /hr. 0 /day.\n"), std::string::npos)
      << "60 ticks, not more";
  const std::string off = "Me: .xidle\n";
  const std::size_t at = run.transcript.find(off);
  ASSERT_NE(at, std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.substr(at + off.size()),
            reply("1210.100", "idle [off]") + reply("1210.150", "0 /min. 1 /hr. 0 /day."));
  EXPECT_EQ(run.file("idle.ini"), "[idle]\r\nMIN=0\r\nHR=1\r\nDAY=\r\n");
}

TEST(Idle, XidleWhenNotIdlingStillReportsAndResets) {
  const BotRun run = runBot(std::string(kWorld) + "start\nat 1 send .xidle\nrun 30\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".xidle") + reply("1.100", "idle [off]") +
                                reply("1.150", "0 /min. 0 /hr. 0 /day."));
}

// --- the check boxes ---------------------------------------------------------------------------

struct LinesCase {
  const char* name;
  std::string command;  // sent at 1, before idling starts at 2
  std::string reply;
  std::string tick;  // the lines of the tick at 22.1
};

class TickLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TickLines, FollowTheCommandsChoice) {
  const LinesCase& c = GetParam();
  const BotRun run = runBot(std::string(kWorld) + "start\nat 1 upload \"MY SONG.MP3\"\nat 1 send " +
                            c.command + "\nat 2 send \".idle brb\"\nrun 23\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", c.command) + reply("1.100", c.reply) +
                                sent("2.050", ".idle brb") + reply("2.100", "idle [on]") +
                                sent("2.150", "0 /min. 0 /hr. 0 /day.") + c.tick);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TickLines,
    ::testing::Values(
        LinesCase{"Time", ".time", "idle time stats [active]",
                  reply("22.100", "DJ.idle= brb") + sent("22.150", "1 /min. 0 /hr. 0 /day.")},
        // Only the away line is left.
        LinesCase{"Xtime", ".xtime", "idle time stats [deactive]", reply("22.100", "DJ.idle= brb")},
        // The upload as idle mode words it: the time still being worked out.
        LinesCase{"Idlestats", ".idlestats", " idle upload stats [active]",
                  reply("22.100", "DJ.idle= brb") +
                      sent("22.150", "file my song.mp3 file[ n/a] mn [n/a]")},
        LinesCase{"Xidlestats", ".xidlestats", "idle upload stats [deactive]",
                  reply("22.100", "DJ.idle= brb") + sent("22.150", "1 /min. 0 /hr. 0 /day.")}),
    caseName<LinesCase>);

TEST(TickLines, WithoutATransferWindowTheLabelsSayNotAvailable) {
  const BotRun run = runBot(std::string(kWorld) +
                            "start\nat 1 send .idlestats\nat 2 send .idle\nat 10 upload a.mp3\n"
                            "at 11 transfer-percent upload 30\n"
                            "at 11 transfer-time upload \"About 4 minutes remaining.\"\n"
                            "at 25 transfer-end upload\nrun 43\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_NE(run.transcript.find("22.150 Me: file a.mp3 file 30 mn  4  \n"), std::string::npos)
      << run.transcript;
  EXPECT_NE(run.transcript.find("42.150 Me: file [n/a] per% [n/a] min [n/a]\n"), std::string::npos)
      << run.transcript;
}

// --- the totals ------------------------------------------------------------------------------

TEST(Brgidle, WithoutIdleIniBragsNothing) {
  const BotRun run = runBot(std::string(kWorld) + "start\nat 1 send .brgidle\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".brgidle") + reply("1.100", "braging idle stats") +
                                sent("1.150", "0 /min. 0 /hr. 0 /day."));
  EXPECT_EQ(run.file("idle.ini"), std::nullopt) << "reading makes no file";
}

TEST(Brgidle, GarbageAndHugeValuesCountAsNothing) {
  const BotRun run = runBot(std::string(kWorld) +
                            "file idle.ini \"[idle]\\r\\nmin=12\\r\\nhr=lots\\r\\n"
                            "day=123456789012345678901234567890\\r\\n\"\n"
                            "start\nat 1 send .brgidle\nrun 3\n");
  ASSERT_EQ(run.exitCode, scenario::kScenarioPassed) << run.errors;
  EXPECT_EQ(run.transcript, sent("1.050", ".brgidle") + reply("1.100", "braging idle stats") +
                                sent("1.150", "12 /min. 0 /hr. 0 /day."));
}

}  // namespace
}  // namespace vantro::program

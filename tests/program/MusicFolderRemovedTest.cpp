// The music folder removed from the disk while the bot has it listed, a song playing: every
// command that looks at the songs afterwards must carry on (a failed step is skipped), nothing
// may crash or hang, and a command typed at the end is still answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BotRun.h"
#include "platform/EventLoop.h"

namespace vantro::program {
namespace {

using testing_support::linesBetween;

// The bot, and a timer of the world that removes the music folder when it fires.
class WithFolderRemoval : public scenario::RunningProgram {
 public:
  WithFolderRemoval(scenario::ScenarioContext& context, double at)
      : bot_(scenarioBotStarter()(context)),
        removal_(
            context.loop, at,
            [this, music = context.music] {
              removal_.setEnabled(false);
              std::error_code ignored;
              std::filesystem::remove_all(music, ignored);
            },
            true) {}

 private:
  std::unique_ptr<scenario::RunningProgram> bot_;
  platform::Timer removal_;
};

// The commands the scenario types, from 1 s on; the folder goes at 3 s, while a song plays.
std::string scenarioWith(const std::string& commands) {
  return std::string(kDotPrefix) +
         "ini dIr3.ini dIr3dir dir $MUSIC\n"
         "mp3 \"A - One.mp3\" 30\n"
         "mp3 \"B - Two.mp3\" 30\n"
         "seed 9\n"
         "start\n" +
         commands +
         "run 100\n"
         "at 100 send .mode\n"
         "run 110\n";
}

void expectAnsweredAfterRemoval(const std::string& scenario) {
  std::ostringstream out, err;
  scenario::ScenarioOptions options;
  options.startProgram = [](scenario::ScenarioContext& context) {
    return std::make_unique<WithFolderRemoval>(context, 3.0);
  };
  const int exitCode = scenario::runScenarioText(scenario, "test.scn", options, out, err);
  ASSERT_EQ(exitCode, scenario::kScenarioPassed) << err.str();
  EXPECT_TRUE(answeredAfter(out.str(), ".mode")) << out.str();
}

TEST(MusicFolderRemoved, CommandsOnTheSongsCarryOnAndTheBotStillAnswers) {
  expectAnsweredAfterRemoval(
      scenarioWith("at 1 send \".play One\"\n"
                   "at 4 send \".play Two\"\n"
                   "at 5 send .next\n"
                   "at 6 send .prev\n"
                   "at 7 send .ran\n"
                   "at 8 send .viewmp3\n"
                   "at 9 send \".mp3? Two\"\n"
                   "at 10 send .song?\n"
                   "at 11 send .cmp3\n"));
}

// A chain over the vanished folder: the song that ends is announced, and so is each refused entry
// the chain lands on (with empty brackets, as a person's .next shows one), until the chain has
// nowhere left to go; it ends there, without a line, instead of announcing an empty song once a
// second for ever. The mode stays on, and the room is quiet until the person's own command, which
// is answered.
struct ChainCase {
  const char* name;
  std::string commands;  // typed from 1 s on; the folder goes at 3 s
  double quietFrom;      // no room line from here until the command at 100 s
  std::string mode;      // what .mode answers then
};

class MusicFolderRemovedChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MusicFolderRemovedChain, EndsWhenNoSongPlaysAndTheRoomStaysQuiet) {
  const ChainCase& c = GetParam();
  std::ostringstream out, err;
  scenario::ScenarioOptions options;
  options.startProgram = [](scenario::ScenarioContext& context) {
    return std::make_unique<WithFolderRemoval>(context, 3.0);
  };
  const int exitCode =
      scenario::runScenarioText(scenarioWith(c.commands), "test.scn", options, out, err);
  ASSERT_EQ(exitCode, scenario::kScenarioPassed) << err.str();
  const std::string transcript = out.str();
  EXPECT_EQ(linesBetween(transcript, c.quietFrom, 100), std::vector<std::string>{}) << transcript;
  EXPECT_EQ(
      linesBetween(transcript, 100, 110),
      (std::vector<std::string>{
          "100.050 Me: .mode", "100.100 Me: " + plainReply(" current mp3 mode [" + c.mode + "]")}));
}

INSTANTIATE_TEST_SUITE_P(
    Chains, MusicFolderRemovedChain,
    ::testing::Values(
        // The refused song counts as ended at once; the chain lands on the refused first entry,
        // then the second, and cannot move past the last.
        ChainCase{"InOrderAfterPlay",
                  "at 1 send \".play One\"\nat 2 send .apon\nat 4 send \".play Two\"\n", 7,
                  "order"},
        ChainCase{"InOrderAfterNext", "at 1 send \".play One\"\nat 2 send .apon\nat 4 send .next\n",
                  6, "order"},
        // The song playing when the folder went still ends (at 32 s), and nothing drawn plays:
        // two refused draws are announced, the third ends the chain.
        ChainCase{"AtRandom", "at 1 send \".play One\"\nat 5 send .aron\n", 36, "auto random"},
        ChainCase{"BothChains", "at 1 send \".play One\"\nat 2 send .apon\nat 5 send .aron\n", 34,
                  "auto random"}),
    caseName<ChainCase>);

}  // namespace
}  // namespace vantro::program

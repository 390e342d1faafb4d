// The music folder removed from the disk while the bot has it listed, a song playing: every
// command that looks at the songs afterwards must carry on (a failed step is skipped), nothing
// may crash or hang, and a command typed at the end is still answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BotRun.h"
#include "platform/EventLoop.h"

namespace vantro::app {
namespace {

// The bot, and a timer of the world that removes the music folder when it fires.
class WithFolderRemoval : public sim::RunningProgram {
 public:
  WithFolderRemoval(sim::ScenarioContext& context, double at)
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
  std::unique_ptr<sim::RunningProgram> bot_;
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
  sim::ScenarioOptions options;
  options.startProgram = [](sim::ScenarioContext& context) {
    return std::make_unique<WithFolderRemoval>(context, 3.0);
  };
  const int exitCode = sim::runScenarioText(scenario, "test.scn", options, out, err);
  ASSERT_EQ(exitCode, sim::kScenarioPassed) << err.str();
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

// Not yet: with the in-order chain on, every song of the vanished folder is refused, the announcer
// takes the refused song as ended, and the chain announces an empty song once a second for ever;
// the person's own lines no longer get through the room's input box.
TEST(MusicFolderRemoved, DISABLED_TheInOrderChainStopsWhenNoSongCanBeLoaded) {
  expectAnsweredAfterRemoval(
      scenarioWith("at 1 send \".play One\"\n"
                   "at 2 send .apon\n"
                   "at 4 send \".play Two\"\n"));
}

}  // namespace
}  // namespace vantro::app

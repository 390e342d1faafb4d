// The position and duration displays follow the player closely while anything in it can move,
// and rest while nothing does, so an idle program hardly wakes up.
#include <gtest/gtest.h>

#include "../support/OkBoxes.h"
#include "../support/TempFolder.h"
#include "core/Bot.h"
#include "jukebox/Jukebox.h"
#include "jukebox/TimeDisplay.h"
#include "media/VirtualMediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "sim/SilentMp3.h"

namespace vantro::jukebox {
namespace {

using platform::testutil::TempFolder;

class DisplaysTest : public ::testing::Test {
 protected:
  DisplaysTest() {
    bot.form.MediaPlayer1 = &player;
    song = (home.path() / "Band - Song.mp3").string();
    sim::writeSilentMp3(song, 30);
  }

  // The busy pumps while the loop runs for `seconds`.
  std::uint64_t pumpsDuring(double seconds) {
    const std::uint64_t before = loop.busyPumps();
    loop.waitFor(seconds);
    return loop.busyPumps() - before;
  }

  platform::EventLoop loop{platform::ClockKind::Virtual};
  platform::WindowSystem windows{loop};
  platform::Processes processes;
  testing_support::OkBoxes boxes;
  platform::Random random{1};
  TempFolder home;
  core::Bot bot{core::BotServices{loop, windows, processes, boxes, random, home.path(), {}}};
  media::VirtualMediaPlayer player{loop};
  Jukebox jukebox{bot};
  std::string song;
};

TEST_F(DisplaysTest, RestWhileNothingPlaysAndFollowTheSongOnceTheJukeboxPlaysIt) {
  loop.waitFor(1.0);
  EXPECT_TRUE(jukebox.displaysResting());
  EXPECT_EQ(pumpsDuring(60.0), 0u);  // nothing loaded: nothing can move
  EXPECT_EQ(bot.form.TxtTime.Text, "0:0");

  jukebox.player().setFileName(song);
  jukebox.player().Play();
  EXPECT_FALSE(jukebox.displaysResting());
  loop.waitFor(10.1);
  EXPECT_EQ(bot.form.TxtTime.Text, "0:10");  // the ten-second mark is seen
  EXPECT_EQ(bot.form.Time.Text, "0:30");

  jukebox.player().Pause();
  loop.waitFor(1.0);
  EXPECT_TRUE(jukebox.displaysResting());
  EXPECT_EQ(bot.form.TxtTime.Text, "0:10");

  jukebox.player().Play();
  loop.waitFor(21.0);
  // The end of the song is seen, then nothing moves any more; with the song still loaded the
  // displays look every few seconds.
  EXPECT_EQ(bot.form.TxtTime.Text, "0:30");
  EXPECT_EQ(bot.form.TxtTime.Text, bot.form.Time.Text);
  EXPECT_TRUE(jukebox.displaysResting());
  EXPECT_LE(pumpsDuring(60.0), 13u);
}

TEST_F(DisplaysTest, TheEndOfSongWatcherDozesWhileTheSongIsPausedAndStillSeesItsEnd) {
  jukebox.player().setFileName(song);
  jukebox.player().Play();
  jukebox.Timer4.setEnabled(true);
  loop.waitFor(5.0);
  EXPECT_FALSE(jukebox.Timer4.dozing());  // the displays follow the song: so does the watcher
  jukebox.player().Pause();
  loop.waitFor(2.0);
  ASSERT_TRUE(jukebox.displaysResting());
  EXPECT_TRUE(jukebox.Timer4.dozing());
  EXPECT_TRUE(jukebox.Timer4.enabled());
  EXPECT_LE(pumpsDuring(60.0), 13u);  // only the displays' resting looks

  jukebox.player().Play();
  EXPECT_FALSE(jukebox.Timer4.dozing());
  loop.waitFor(25.5);
  EXPECT_EQ(bot.form.TxtTime.Text, "0:30");
  EXPECT_FALSE(jukebox.Timer4.enabled());  // it saw the end and switched itself off
}

TEST_F(DisplaysTest, AStopWhileRestingShowsAtOnce) {
  jukebox.player().setFileName(song);
  jukebox.player().Play();
  loop.waitFor(5.0);
  jukebox.player().Pause();
  loop.waitFor(2.0);
  ASSERT_TRUE(jukebox.displaysResting());
  jukebox.player().Stop();
  loop.waitFor(Jukebox::kPollSeconds);
  EXPECT_EQ(bot.form.TxtTime.Text, "0:0");
}

TEST_F(DisplaysTest, APlayerThatMovesByItselfIsFollowedAgainWithinAResting) {
  jukebox.player().setFileName(song);
  loop.waitFor(1.0);
  ASSERT_TRUE(jukebox.displaysResting());
  // Not through the jukebox: the displays only find out when they next look.
  player.Play();
  loop.waitFor(Jukebox::kRestingPollSeconds + 0.1);
  EXPECT_FALSE(jukebox.displaysResting());
  loop.waitFor(10.0);
  EXPECT_EQ(bot.form.TxtTime.Text, minutesSeconds(wholeSeconds(player.CurrentPosition())));
}

}  // namespace
}  // namespace vantro::jukebox

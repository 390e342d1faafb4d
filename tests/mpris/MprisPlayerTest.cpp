// What the media keys read of a player: its playback state as the player took each call (a
// pause of what does not play is no pause, a song played to its end is stopped), the song as the
// room announces it, and the room's volume levels as the fractions media clients use.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../support/TempFolder.h"
#include "media/VirtualMediaPlayer.h"
#include "mpris/PlayerControl.h"
#include "mpris/TrackedPlayer.h"
#include "platform/EventLoop.h"
#include "program/DemoSongs.h"
#include "program/ProgramDirectory.h"

namespace vantro::mpris {
namespace {

using platform::testutil::TempFolder;

class TrackedPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program::prepareDemoProgramDirectory(folder_.path()));
    song_ = program::demoSongs().front();
    path_ = (folder_.path() / "music" / song_.fileName()).string();
    listener_ = std::make_shared<TrackedPlayer::Listener>(
        [this](PlayerChange change) { changes_.push_back(change); });
    player_.listen(listener_);
  }

  TempFolder folder_;
  program::DemoSong song_;
  std::string path_;
  platform::EventLoop loop_{platform::ClockKind::Virtual};
  TrackedPlayer player_{std::make_unique<media::VirtualMediaPlayer>(loop_)};
  std::shared_ptr<TrackedPlayer::Listener> listener_;
  std::vector<PlayerChange> changes_;
};

TEST_F(TrackedPlayerTest, FollowsWhatThePlayerTook) {
  player_.setFileName(path_);
  EXPECT_EQ(player_.playback(), Playback::Stopped);
  player_.Pause();  // nothing plays: still stopped, not paused
  EXPECT_EQ(player_.playback(), Playback::Stopped);
  player_.Play();
  EXPECT_EQ(player_.playback(), Playback::Playing);
  player_.Pause();
  player_.Pause();
  EXPECT_EQ(player_.playback(), Playback::Paused);
  player_.Play();
  player_.setCurrentPosition(1.0);
  EXPECT_EQ(changes_.back(), PlayerChange::Seeked);
  player_.Stop();
  EXPECT_EQ(player_.playback(), Playback::Stopped);
  EXPECT_EQ(player_.loads(), 1u);
}

TEST_F(TrackedPlayerTest, ASongPlayedToItsEndIsStoppedAndTheEndStillReachesTheOwner) {
  int ends = 0;
  player_.DVDNotify = [&](int code, int, int) { ends += code == media::kNotifyComplete; };
  player_.setFileName(path_);
  player_.Play();
  loop_.waitFor(song_.seconds() + 1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player_.playback(), Playback::Stopped);
}

TEST_F(TrackedPlayerTest, ARefusedLoadLeavesNothingPlaying) {
  player_.setFileName(path_);
  player_.Play();
  EXPECT_THROW(player_.setFileName((folder_.path() / "missing.mp3").string()), media::MediaRefused);
  EXPECT_EQ(player_.playback(), Playback::Stopped);
  EXPECT_EQ(songSnapshot(player_).path, "");
  EXPECT_EQ(player_.loads(), 2u);
}

TEST_F(TrackedPlayerTest, TheSongIsNamedAsTheRoomAnnouncesIt) {
  player_.setFileName(path_);
  const PlayerSnapshot snapshot = songSnapshot(player_);
  EXPECT_EQ(snapshot.title, song_.title);
  EXPECT_EQ(snapshot.artist, song_.artist);
  EXPECT_EQ(snapshot.lengthMicroseconds, std::llround(player_.Duration() * 1e6));
  EXPECT_GT(snapshot.lengthMicroseconds, 0);
}

TEST_F(TrackedPlayerTest, AListenerThatWentAwayIsNotCalled) {
  listener_.reset();
  player_.setFileName(path_);
  EXPECT_TRUE(changes_.empty());
}

struct VolumeCase {
  int hundredths;
  double fraction;
};

TEST(MprisVolumeTest, TheRoomsLevelsAreTheFractions) {
  for (const VolumeCase c : std::vector<VolumeCase>{
           {0, 1.0}, {-1250, 0.5}, {-2475, 0.01}, {-2500, 0.0}, {-10000, 0.0}, {100, 1.0}}) {
    EXPECT_DOUBLE_EQ(volumeFraction(c.hundredths), c.fraction) << c.hundredths;
    // A fraction read back sets the level it came from (".vol 1" is -2475).
    if (c.hundredths <= 0 && c.hundredths >= -2500) {
      EXPECT_EQ(volumeLevel(c.fraction), (c.hundredths + 2500) / 25) << c.hundredths;
    }
  }
  EXPECT_EQ(volumeLevel(1.7), 100);
  EXPECT_EQ(volumeLevel(-0.2), 0);
  EXPECT_EQ(volumeLevel(std::nan("")), 0);
}

}  // namespace
}  // namespace vantro::mpris

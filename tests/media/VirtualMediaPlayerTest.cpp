#include "media/VirtualMediaPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "sim/SilentMp3.h"

namespace vantro::media {
namespace {

using platform::ClockKind;
using platform::EventLoop;
using platform::testutil::TempFolder;

constexpr double kTolerance = 1e-9;
const double kSong = sim::silentMp3Duration(10);      // about 10.005 s
const double kLongSong = sim::silentMp3Duration(20);  // about 20.009 s

class VirtualMediaPlayerTest : public testing::Test {
 protected:
  VirtualMediaPlayerTest() {
    EXPECT_TRUE(sim::writeSilentMp3(song_, 10));
    EXPECT_TRUE(sim::writeSilentMp3(longSong_, 20));
    folder_.put("broken.mp3", "not music");
    player_->DVDNotify = [this](int code, int parameter1, int parameter2) {
      EXPECT_EQ(code, kNotifyComplete);
      EXPECT_EQ(parameter1, 0);
      EXPECT_EQ(parameter2, 0);
      ++notifies_;
    };
  }

  // Lets loop time run to `when`, running whatever falls due.
  void runTo(double when) { loop_.waitUntil(when); }

  TempFolder folder_;
  const std::string song_ = (folder_ / "song.mp3").string();
  const std::string longSong_ = (folder_ / "long.mp3").string();
  EventLoop loop_{ClockKind::Virtual};
  std::unique_ptr<VirtualMediaPlayer> player_ = std::make_unique<VirtualMediaPlayer>(loop_);
  int notifies_ = 0;
};

enum class Action { Check, Load, Play, Pause, Stop, Seek };

constexpr double kAtEnd = -2;  // stands for the song's length in a step's expected position

struct Step {
  double at;  // loop time
  Action action;
  double seekTo;
  double position;  // expected after the action
  int notifies;     // expected so far
};

TEST_F(VirtualMediaPlayerTest, WalksThroughPlayPauseSeekStopAndEnd) {
  const std::vector<Step> steps = {
      {0, Action::Load, 0, 0, 0},
      {1, Action::Play, 0, 0, 0},
      {3, Action::Check, 0, 2, 0},
      {3, Action::Pause, 0, 2, 0},
      {5, Action::Check, 0, 2, 0},  // held while paused
      {5, Action::Play, 0, 2, 0},   // resumes where it paused
      {6, Action::Check, 0, 3, 0},
      {6, Action::Seek, 7, 7, 0},
      {7, Action::Check, 0, 8, 0},
      {7, Action::Stop, 0, 0, 0},
      {8, Action::Check, 0, 0, 0},
      {8, Action::Play, 0, 0, 0},  // after Stop: from the start
      {9, Action::Check, 0, 1, 0},
      {9, Action::Pause, 0, 1, 0},
      {9, Action::Seek, 4, 4, 0},  // seeking while paused moves the held position
      {10, Action::Play, 0, 4, 0},
      {11, Action::Check, 0, 5, 0},
      {11, Action::Seek, 9, 9, 0},  // ends at 11 + kSong - 9
      {11 + kSong - 9 - 0.001, Action::Check, 0, kSong - 0.001, 0},
      {11 + kSong - 9, Action::Check, 0, kAtEnd, 1},
      {30, Action::Check, 0, kAtEnd, 1},  // stays at the end, notified once
      {30, Action::Play, 0, 0, 1},        // a new Play restarts
      {31, Action::Check, 0, 1, 1},
      {30 + kSong, Action::Check, 0, kAtEnd, 2},
      {40, Action::Stop, 0, 0, 2},
      {40, Action::Seek, 6, 6, 2},  // a seek after Stop says where the next Play starts
      {41, Action::Check, 0, 6, 2},
      {41, Action::Play, 0, 6, 2},
      {42, Action::Check, 0, 7, 2},
      {42, Action::Seek, kSong, kAtEnd, 2},  // seeking to the very end ends the song
      {43, Action::Check, 0, kAtEnd, 3},
      {44, Action::Seek, 3, 3, 3},  // after the end: where the next Play starts
      {45, Action::Check, 0, 3, 3},
      {45, Action::Play, 0, 3, 3},
      {46, Action::Check, 0, 4, 3},
      {46, Action::Stop, 0, 0, 3},
      {47, Action::Pause, 0, 0, 3},  // paused at the start
      {48, Action::Play, 0, 0, 3},
      {49, Action::Check, 0, 1, 3},
      {49, Action::Load, 0, 0, 3},  // loading stops at the start
      {50, Action::Check, 0, 0, 3},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(step.at));
    runTo(step.at);
    switch (step.action) {
      case Action::Check:
        break;
      case Action::Load:
        player_->setFileName(song_);
        break;
      case Action::Play:
        player_->Play();
        break;
      case Action::Pause:
        player_->Pause();
        break;
      case Action::Stop:
        player_->Stop();
        break;
      case Action::Seek:
        player_->setCurrentPosition(step.seekTo);
        break;
    }
    EXPECT_NEAR(player_->CurrentPosition(), step.position == kAtEnd ? kSong : step.position,
                kTolerance);
    EXPECT_EQ(notifies_, step.notifies);
    EXPECT_DOUBLE_EQ(player_->Duration(), kSong);
    EXPECT_EQ(player_->FileName(), song_);
  }
}

TEST_F(VirtualMediaPlayerTest, NothingLoadedReadsMinusOneAndRefusesPlayback) {
  EXPECT_EQ(player_->FileName(), "");
  EXPECT_EQ(player_->Duration(), -1);
  EXPECT_EQ(player_->CurrentPosition(), -1);
  EXPECT_THROW(player_->Play(), MediaRefused);
  EXPECT_THROW(player_->Pause(), MediaRefused);
  EXPECT_THROW(player_->setCurrentPosition(0), MediaRefused);
  EXPECT_THROW(player_->Stop(), MediaRefused);
  player_->setVolume(-300);
  player_->setMute(true);
  EXPECT_EQ(player_->Volume(), -300);
  EXPECT_TRUE(player_->Mute());
  EXPECT_EQ(player_->CurrentPosition(), -1);
}

// Each refusal happens while the song plays from 2 s in. A refused value leaves the player going
// on as if nothing happened, its end included; a refused load closes the song instead, so it
// never plays on under the name of the one refused.
struct Refusal {
  const char* name;
  std::function<void(VirtualMediaPlayer&, const TempFolder&)> call;
  bool closes;
};

class VirtualMediaPlayerRefusal : public VirtualMediaPlayerTest,
                                  public testing::WithParamInterface<Refusal> {};

TEST_P(VirtualMediaPlayerRefusal, LeavesThePlayerAsTheContractSays) {
  player_->setFileName(song_);
  player_->setVolume(-1500);
  player_->Play();
  runTo(2);
  EXPECT_THROW(GetParam().call(*player_, folder_), MediaRefused);
  EXPECT_EQ(player_->Volume(), -1500);
  if (GetParam().closes) {
    EXPECT_EQ(player_->FileName(), "");
    EXPECT_EQ(player_->Duration(), -1);
    EXPECT_EQ(player_->CurrentPosition(), -1);
    runTo(kSong + 1);
    EXPECT_EQ(notifies_, 0);
    return;
  }
  EXPECT_EQ(player_->FileName(), song_);
  EXPECT_DOUBLE_EQ(player_->Duration(), kSong);
  EXPECT_NEAR(player_->CurrentPosition(), 2, kTolerance);
  runTo(3);
  EXPECT_NEAR(player_->CurrentPosition(), 3, kTolerance);
  runTo(kSong + 1);
  EXPECT_EQ(notifies_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, VirtualMediaPlayerRefusal,
    testing::Values(
        Refusal{"load_missing",
                [](VirtualMediaPlayer& p, const TempFolder& f) {
                  p.setFileName((f / "missing.mp3").string());
                },
                true},
        Refusal{"load_broken",
                [](VirtualMediaPlayer& p, const TempFolder& f) {
                  p.setFileName((f / "broken.mp3").string());
                },
                true},
        Refusal{"seek_before_start",
                [](VirtualMediaPlayer& p, const TempFolder&) { p.setCurrentPosition(-0.5); },
                false},
        Refusal{
            "seek_past_end",
            [](VirtualMediaPlayer& p, const TempFolder&) { p.setCurrentPosition(kSong + 0.01); },
            false},
        Refusal{"seek_nan",
                [](VirtualMediaPlayer& p, const TempFolder&) {
                  p.setCurrentPosition(std::numeric_limits<double>::quiet_NaN());
                },
                false},
        Refusal{"volume_above_loudest",
                [](VirtualMediaPlayer& p, const TempFolder&) { p.setVolume(1); }, false},
        Refusal{"volume_below_quietest",
                [](VirtualMediaPlayer& p, const TempFolder&) { p.setVolume(-10001); }, false}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST_F(VirtualMediaPlayerTest, TheEmptyPathClosesThePlayingFile) {
  player_->setFileName(song_);
  player_->Play();
  runTo(1);
  player_->setFileName("");
  EXPECT_EQ(player_->FileName(), "");
  EXPECT_EQ(player_->Duration(), -1);
  EXPECT_EQ(player_->CurrentPosition(), -1);
  EXPECT_THROW(player_->Play(), MediaRefused);
  runTo(kSong + 1);
  EXPECT_EQ(notifies_, 0);  // the song that was playing never ends
}

TEST_F(VirtualMediaPlayerTest, VolumeAcceptsItsWholeRangeAndMuteIsKeptApart) {
  player_->setFileName(song_);
  for (int volume : {MediaPlayer::kQuietest, -5000, MediaPlayer::kLoudest}) {
    player_->setVolume(volume);
    EXPECT_EQ(player_->Volume(), volume);
  }
  player_->setMute(true);
  EXPECT_TRUE(player_->Mute());
  EXPECT_EQ(player_->Volume(), MediaPlayer::kLoudest);
  player_->setFileName(longSong_);  // a new song keeps the listener's settings
  EXPECT_TRUE(player_->Mute());
  player_->setMute(false);
  EXPECT_FALSE(player_->Mute());
}

TEST_F(VirtualMediaPlayerTest, AnEndScheduledBeforeALoadDoesNotFire) {
  player_->setFileName(song_);
  player_->Play();
  runTo(kSong - 1);
  player_->setFileName(longSong_);
  runTo(kSong + 1);
  EXPECT_EQ(notifies_, 0);
  EXPECT_EQ(player_->CurrentPosition(), 0);
  EXPECT_DOUBLE_EQ(player_->Duration(), kLongSong);

  // Re-loading the same song and playing at once must not let the first end through either.
  player_->setFileName(song_);
  player_->Play();
  const double start = loop_.now();
  runTo(start + kSong - 0.5);
  player_->setFileName(song_);
  player_->Play();
  runTo(start + kSong + 0.5);
  EXPECT_EQ(notifies_, 0);
  EXPECT_NEAR(player_->CurrentPosition(), 1, kTolerance);
  runTo(start + 2 * kSong);
  EXPECT_EQ(notifies_, 1);
}

TEST_F(VirtualMediaPlayerTest, APlayWhilePlayingKeepsThePositionAndOneEnd) {
  player_->setFileName(song_);
  player_->Play();
  runTo(4);
  player_->Play();
  EXPECT_NEAR(player_->CurrentPosition(), 4, kTolerance);
  runTo(kSong + 5);
  EXPECT_EQ(notifies_, 1);
}

TEST_F(VirtualMediaPlayerTest, DestroyingThePlayerWithAnEndPendingIsSafe) {
  player_->setFileName(song_);
  player_->Play();
  runTo(1);
  player_.reset();
  runTo(kSong + 1);
  EXPECT_EQ(notifies_, 0);
}

// A jukebox answers the end by loading and playing the next song, or by closing the player.
TEST_F(VirtualMediaPlayerTest, TheNotifyHandlerMayPlayTheNextSong) {
  player_->setFileName(song_);
  player_->DVDNotify = [this](int, int, int) {
    ++notifies_;
    if (notifies_ == 1) {
      player_->setFileName(longSong_);
      player_->Play();
    }
  };
  player_->Play();
  runTo(kSong + 1);
  EXPECT_EQ(notifies_, 1);
  EXPECT_EQ(player_->FileName(), longSong_);
  EXPECT_NEAR(player_->CurrentPosition(), 1, kTolerance);
  runTo(kSong + kLongSong + 1);
  EXPECT_EQ(notifies_, 2);
  EXPECT_DOUBLE_EQ(player_->CurrentPosition(), kLongSong);
}

TEST_F(VirtualMediaPlayerTest, TheNotifyHandlerMayDestroyThePlayer) {
  player_->setFileName(song_);
  std::vector<std::string> said;
  // The handler lives in the player it destroys and still uses what it captured afterwards.
  player_->DVDNotify = [this, &said, farewell = std::string("player closed")](int, int, int) {
    player_.reset();
    said.push_back(farewell);
  };
  player_->Play();
  runTo(kSong + 1);
  EXPECT_EQ(said, std::vector<std::string>{"player closed"});
  EXPECT_EQ(player_, nullptr);
}

}  // namespace
}  // namespace vantro::media

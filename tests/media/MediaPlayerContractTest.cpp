// The contract of MediaPlayer.h, run on every backend: the virtual player in virtual time, and the
// real one on SDL's dummy driver in real time (every wait bounded and made through the loop, so
// the end of a song arrives the way it does in the program). The jukebox relies on both
// behaving exactly alike.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/TempFolder.h"
#include "Mp3Bytes.h"
#include "media/MediaPlayer.h"
#include "media/RealMediaPlayer.h"
#include "media/VirtualMediaPlayer.h"
#include "sim/SilentMp3.h"

namespace vantro::media {
namespace {

using platform::ClockKind;
using platform::EventLoop;
using platform::testutil::TempFolder;

struct VirtualBackend {
  static constexpr ClockKind kClock = ClockKind::Virtual;
  // How far past the position it resumed from a player may be right after Play.
  static constexpr double kStartSlack = 1e-9;
  static std::unique_ptr<MediaPlayer> make(EventLoop& loop) {
    return std::make_unique<VirtualMediaPlayer>(loop);
  }
};

struct RealBackend {
  static constexpr ClockKind kClock = ClockKind::Real;
  static constexpr double kStartSlack = 0.1;
  static std::unique_ptr<MediaPlayer> make(EventLoop& loop) {
    return std::make_unique<RealMediaPlayer>(loop);
  }
};

// Samples are whole: a seek lands within half a sample of the time asked for.
constexpr double kSeekTolerance = 1e-4;

template <class Backend>
class MediaPlayerContract : public testing::Test {
 protected:
  void SetUp() override {
    // Tests never make sound; the dummy driver paces playback like a real device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(folder_.path().empty());
  }

  std::unique_ptr<MediaPlayer> make() { return Backend::make(loop_); }

  std::string song(double seconds, const std::string& name = "song.mp3") {
    const auto path = folder_ / name;
    EXPECT_TRUE(sim::writeSilentMp3(path, seconds));
    return path.string();
  }

  // Positions move without posting anything, so a short timer keeps the loop checking.
  bool within(double limit, const std::function<bool()>& condition) {
    platform::Timer poll(
        loop_, 0.01, [] {}, true);
    return loop_.waitUntil(loop_.now() + limit, condition);
  }

  void wait(double seconds) { loop_.waitFor(seconds); }

  // Counts the ends of `player`, checking the event's numbers and thread.
  void countEnds(MediaPlayer& player) {
    player.DVDNotify = [this](int code, int parameter1, int parameter2) {
      EXPECT_EQ(code, kNotifyComplete);
      EXPECT_EQ(parameter1, 0);
      EXPECT_EQ(parameter2, 0);
      EXPECT_EQ(std::this_thread::get_id(), loopThread_);
      ++ends_;
    };
  }

  // Loads `path` and plays its last `seconds`.
  void playTheEndOf(MediaPlayer& player, const std::string& path, double seconds) {
    player.setFileName(path);
    player.setCurrentPosition(player.Duration() - seconds);
    player.Play();
  }

  static void expectNothingLoaded(const MediaPlayer& player) {
    EXPECT_EQ(player.FileName(), "");
    EXPECT_EQ(player.Duration(), -1);
    EXPECT_EQ(player.CurrentPosition(), -1);
  }

  TempFolder folder_;
  EventLoop loop_{Backend::kClock};
  std::thread::id loopThread_ = std::this_thread::get_id();
  int ends_ = 0;
};

using Backends = testing::Types<VirtualBackend, RealBackend>;

class BackendNames {
 public:
  template <class Backend>
  static std::string GetName(int) {
    return Backend::kClock == ClockKind::Virtual ? "Virtual" : "Real";
  }
};

TYPED_TEST_SUITE(MediaPlayerContract, Backends, BackendNames);

TYPED_TEST(MediaPlayerContract, LoadsAFileStoppedAtItsStart) {
  auto player = this->make();
  this->countEnds(*player);
  const std::string path = this->song(1.0);
  player->setFileName(path);
  EXPECT_EQ(player->FileName(), path);
  EXPECT_NEAR(player->Duration(), sim::silentMp3Duration(1.0), 1e-9);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  this->wait(0.2);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_EQ(this->ends_, 0);
}

struct Refused {
  const char* name;
  // Makes the path to load inside the folder.
  std::function<std::string(const TempFolder&)> path;
};

std::function<std::string(const TempFolder&)> fileOf(std::string bytes) {
  return [bytes](const TempFolder& folder) {
    folder.put("refused.mp3", bytes);
    return (folder / "refused.mp3").string();
  };
}

const std::vector<Refused>& refusedFiles() {
  static const std::vector<Refused> cases = {
      {"missing", [](const TempFolder& f) { return (f / "missing.mp3").string(); }},
      {"text named mp3", fileOf("just some words, not music\n")},
      {"folder",
       [](const TempFolder& f) {
         std::filesystem::create_directory(f / "album.mp3");
         return (f / "album.mp3").string();
       }},
      {"empty", fileOf("")},
      {"random bytes", fileOf(testutil::randomBytes(8192, 7))},
      {"a header then text", fileOf(sim::makeSilentMp3(1).substr(0, 100) + "then words\n")},
  };
  return cases;
}

// The jukebox announces the song it asked for: the one playing before must not play on under
// that name.
TYPED_TEST(MediaPlayerContract, ARefusedLoadStopsAndClosesWhatPlayed) {
  auto player = this->make();
  this->countEnds(*player);
  const std::string good = this->song(1.0);
  for (const Refused& refused : refusedFiles()) {
    SCOPED_TRACE(refused.name);
    this->ends_ = 0;
    this->playTheEndOf(*player, good, 0.15);
    EXPECT_THROW(player->setFileName(refused.path(this->folder_)), MediaRefused);
    this->expectNothingLoaded(*player);
    EXPECT_THROW(player->Play(), MediaRefused);
    this->wait(0.3);
    EXPECT_EQ(this->ends_, 0);  // the song that was playing never ends
    this->expectNothingLoaded(*player);
  }
}

TYPED_TEST(MediaPlayerContract, ARefusedLoadOfAFreshPlayerLeavesItEmpty) {
  auto player = this->make();
  for (const Refused& refused : refusedFiles()) {
    SCOPED_TRACE(refused.name);
    EXPECT_THROW(player->setFileName(refused.path(this->folder_)), MediaRefused);
    this->expectNothingLoaded(*player);
  }
}

struct Call {
  const char* name;
  std::function<void(MediaPlayer&)> call;
};

TYPED_TEST(MediaPlayerContract, WithNothingLoadedPlaybackIsRefusedAndSettingsWork) {
  const std::vector<Call> refused = {
      {"Play", [](MediaPlayer& p) { p.Play(); }},
      {"Pause", [](MediaPlayer& p) { p.Pause(); }},
      {"Stop", [](MediaPlayer& p) { p.Stop(); }},
      {"seek", [](MediaPlayer& p) { p.setCurrentPosition(0); }},
  };
  // Nothing loaded from the start, and after the empty path closed a playing song.
  const std::vector<Call> emptied = {
      {"fresh", [](MediaPlayer&) {}},
      {"closed while playing",
       [this](MediaPlayer& p) {
         p.setFileName(this->song(1.0));
         p.Play();
         p.setFileName("");
       }},
  };
  for (const Call& how : emptied) {
    SCOPED_TRACE(how.name);
    auto player = this->make();
    how.call(*player);
    this->expectNothingLoaded(*player);
    for (const Call& call : refused) {
      SCOPED_TRACE(call.name);
      EXPECT_THROW(call.call(*player), MediaRefused);
      this->expectNothingLoaded(*player);
    }
    player->setVolume(-300);
    player->setMute(true);
    EXPECT_EQ(player->Volume(), -300);
    EXPECT_TRUE(player->Mute());
    EXPECT_NO_THROW(player->setFileName(""));
    this->expectNothingLoaded(*player);
  }
}

TYPED_TEST(MediaPlayerContract, PlayPauseSeekAndStopMoveThePosition) {
  auto player = this->make();
  this->countEnds(*player);
  const std::string path = this->song(2.0);
  player->setFileName(path);
  const double duration = player->Duration();

  player->Play();
  ASSERT_TRUE(this->within(1.5, [&] { return player->CurrentPosition() >= 0.2; }));

  // Pause holds the position exactly; Play resumes from it, not from the start.
  player->Pause();
  const double held = player->CurrentPosition();
  this->wait(0.2);
  EXPECT_EQ(player->CurrentPosition(), held);
  player->Pause();  // not playing: nothing changes
  EXPECT_EQ(player->CurrentPosition(), held);
  player->Play();
  EXPECT_GE(player->CurrentPosition(), held);
  EXPECT_LE(player->CurrentPosition(), held + TypeParam::kStartSlack);
  ASSERT_TRUE(this->within(1.0, [&] { return player->CurrentPosition() > held + 0.05; }));

  // A seek while paused says where Play goes on.
  player->Pause();
  player->setCurrentPosition(1.5);
  EXPECT_NEAR(player->CurrentPosition(), 1.5, kSeekTolerance);
  player->Play();
  EXPECT_NEAR(player->CurrentPosition(), 1.5, TypeParam::kStartSlack + kSeekTolerance);
  ASSERT_TRUE(this->within(1.0, [&] { return player->CurrentPosition() > 1.55; }));

  // A seek while playing plays on from there.
  player->setCurrentPosition(0.5);
  EXPECT_NEAR(player->CurrentPosition(), 0.5, TypeParam::kStartSlack + kSeekTolerance);
  ASSERT_TRUE(this->within(1.0, [&] { return player->CurrentPosition() > 0.55; }));

  // Stop rewinds and keeps the file; Play after it starts from the beginning.
  player->Stop();
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  this->wait(0.1);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_EQ(player->FileName(), path);
  EXPECT_EQ(player->Duration(), duration);
  player->Play();
  EXPECT_LE(player->CurrentPosition(), TypeParam::kStartSlack);
  ASSERT_TRUE(this->within(1.0, [&] { return player->CurrentPosition() > 0.05; }));

  // Stop, then a seek: the next Play starts there.
  player->Stop();
  player->setCurrentPosition(1.0);
  this->wait(0.1);
  EXPECT_NEAR(player->CurrentPosition(), 1.0, kSeekTolerance);
  player->Play();
  EXPECT_NEAR(player->CurrentPosition(), 1.0, TypeParam::kStartSlack + kSeekTolerance);
  EXPECT_EQ(this->ends_, 0);
}

TYPED_TEST(MediaPlayerContract, APlayWhilePlayingKeepsThePositionAndOneEnd) {
  auto player = this->make();
  this->countEnds(*player);
  this->playTheEndOf(*player, this->song(1.0), 0.4);
  ASSERT_TRUE(
      this->within(1.0, [&] { return player->CurrentPosition() > player->Duration() - 0.3; }));
  const double before = player->CurrentPosition();
  player->Play();
  EXPECT_GE(player->CurrentPosition(), before);
  ASSERT_TRUE(this->within(1.5, [&] { return this->ends_ > 0; }));
  this->wait(0.2);
  EXPECT_EQ(this->ends_, 1);
}

// After the end the position stays at the length, notified once, until one of these moves it.
struct AfterTheEnd {
  const char* name;
  std::function<void(MediaPlayer&, const std::string& other)> call;
  double position;  // -2: the new song's start
  bool playing;
};

TYPED_TEST(MediaPlayerContract, AfterTheEndThePositionStaysAtTheLengthUntilMoved) {
  const std::vector<AfterTheEnd> cases = {
      {"Play starts again from 0", [](MediaPlayer& p, const std::string&) { p.Play(); }, 0, true},
      {"Stop rewinds", [](MediaPlayer& p, const std::string&) { p.Stop(); }, 0, false},
      {"a load", [](MediaPlayer& p, const std::string& other) { p.setFileName(other); }, 0, false},
      {"a seek", [](MediaPlayer& p, const std::string&) { p.setCurrentPosition(0.5); }, 0.5, false},
  };
  const std::string path = this->song(1.0);
  const std::string other = this->song(2.0, "other.mp3");
  for (const AfterTheEnd& after : cases) {
    SCOPED_TRACE(after.name);
    auto player = this->make();
    this->countEnds(*player);
    this->ends_ = 0;
    this->playTheEndOf(*player, path, 0.1);
    ASSERT_TRUE(this->within(1.0, [&] { return this->ends_ > 0; }));
    EXPECT_EQ(player->CurrentPosition(), player->Duration());
    this->wait(0.2);
    EXPECT_EQ(player->CurrentPosition(), player->Duration());
    EXPECT_EQ(this->ends_, 1);

    after.call(*player, other);
    EXPECT_NEAR(player->CurrentPosition(), after.position,
                kSeekTolerance + (after.playing ? TypeParam::kStartSlack : 0));
    this->wait(0.2);
    if (after.playing) {
      EXPECT_GT(player->CurrentPosition(), after.position);
    } else {
      EXPECT_NEAR(player->CurrentPosition(), after.position, kSeekTolerance);
    }
    EXPECT_EQ(this->ends_, 1);
  }
}

TYPED_TEST(MediaPlayerContract, SeekingToTheVeryEndAndPlayingEndsAtOnce) {
  auto player = this->make();
  this->countEnds(*player);
  player->setFileName(this->song(1.0));
  player->setCurrentPosition(player->Duration());
  EXPECT_EQ(player->CurrentPosition(), player->Duration());
  player->Play();
  ASSERT_TRUE(this->within(0.5, [&] { return this->ends_ > 0; }));
  EXPECT_EQ(player->CurrentPosition(), player->Duration());
}

TYPED_TEST(MediaPlayerContract, RefusesAPositionOutsideTheSong) {
  auto player = this->make();
  player->setFileName(this->song(1.0));
  const double outside[] = {
      -0.001, player->Duration() + 0.001, std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double seconds : outside) {
    SCOPED_TRACE(seconds);
    EXPECT_THROW(player->setCurrentPosition(seconds), MediaRefused);
    EXPECT_EQ(player->CurrentPosition(), 0.0);
  }
}

TYPED_TEST(MediaPlayerContract, VolumeTakesItsRangeAndRefusesTheRest) {
  struct VolumeCase {
    int volume;
    bool accepted;
  };
  const VolumeCase volumes[] = {{0, true},      {-1, true},       {-2500, true},
                                {-10000, true}, {1, false},       {-10001, false},
                                {-123, true},   {INT_MIN, false}, {INT_MAX, false}};
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "nothing loaded");
    auto player = this->make();
    if (loaded) player->setFileName(this->song(1.0));
    EXPECT_EQ(player->Volume(), MediaPlayer::kLoudest);
    int expected = MediaPlayer::kLoudest;
    for (const VolumeCase& v : volumes) {
      SCOPED_TRACE(v.volume);
      if (v.accepted) {
        EXPECT_NO_THROW(player->setVolume(v.volume));
        expected = v.volume;
      } else {
        EXPECT_THROW(player->setVolume(v.volume), MediaRefused);
      }
      EXPECT_EQ(player->Volume(), expected);
    }
  }
}

TYPED_TEST(MediaPlayerContract, MuteIsKeptApartFromTheVolumeAndAcrossLoads) {
  auto player = this->make();
  player->setFileName(this->song(1.0));
  player->setVolume(-500);
  player->setMute(true);
  EXPECT_TRUE(player->Mute());
  EXPECT_EQ(player->Volume(), -500);
  player->setFileName(this->song(2.0, "other.mp3"));
  EXPECT_TRUE(player->Mute());
  EXPECT_EQ(player->Volume(), -500);
  player->Play();  // muted playback still moves on
  ASSERT_TRUE(this->within(1.0, [&] { return player->CurrentPosition() > 0.05; }));
  player->setMute(false);
  EXPECT_FALSE(player->Mute());
  EXPECT_EQ(player->Volume(), -500);
}

TYPED_TEST(MediaPlayerContract, LoadingWhilePlayingStopsAtTheStartOfTheNewSong) {
  auto player = this->make();
  this->countEnds(*player);
  // Close to its end, so a stale end of the first song would show below.
  this->playTheEndOf(*player, this->song(2.0, "first.mp3"), 0.1);
  player->setFileName(this->song(1.0, "second.mp3"));
  EXPECT_NEAR(player->Duration(), sim::silentMp3Duration(1.0), 1e-9);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  this->wait(0.3);
  EXPECT_EQ(this->ends_, 0);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
}

// A jukebox answers the end by loading and playing the next song.
TYPED_TEST(MediaPlayerContract, TheEndHandlerMayPlayTheNextSong) {
  auto player = this->make();
  const std::string next = this->song(1.0, "next.mp3");
  player->DVDNotify = [&](int, int, int) {
    if (++this->ends_ == 1) {
      player->setFileName(next);
      player->setCurrentPosition(player->Duration() - 0.2);
      player->Play();
    }
  };
  this->playTheEndOf(*player, this->song(1.0), 0.1);
  ASSERT_TRUE(this->within(1.0, [&] { return this->ends_ == 1; }));
  EXPECT_EQ(player->FileName(), next);
  ASSERT_TRUE(this->within(1.0, [&] { return this->ends_ == 2; }));
  EXPECT_EQ(player->CurrentPosition(), player->Duration());
}

TYPED_TEST(MediaPlayerContract, TheEndHandlerMayDestroyThePlayer) {
  auto player = this->make();
  std::vector<std::string> said;
  // The handler lives in the player it destroys and still uses what it captured afterwards.
  player->DVDNotify = [&, farewell = std::string("player closed")](int, int, int) {
    player.reset();
    said.push_back(farewell);
  };
  this->playTheEndOf(*player, this->song(1.0), 0.1);
  ASSERT_TRUE(this->within(1.0, [&] { return player == nullptr; }));
  EXPECT_EQ(said, std::vector<std::string>{"player closed"});
}

TYPED_TEST(MediaPlayerContract, TheEmptyPathClosesThePlayingFile) {
  auto player = this->make();
  this->countEnds(*player);
  this->playTheEndOf(*player, this->song(1.0), 0.15);
  player->setFileName("");
  this->expectNothingLoaded(*player);
  this->wait(0.3);
  EXPECT_EQ(this->ends_, 0);  // the song that was playing never ends
}

TYPED_TEST(MediaPlayerContract, DestroyingThePlayerMidSongIsSafe) {
  auto player = this->make();
  this->countEnds(*player);
  this->playTheEndOf(*player, this->song(1.0), 0.3);
  ASSERT_TRUE(
      this->within(1.0, [&] { return player->CurrentPosition() > player->Duration() - 0.25; }));
  player.reset();
  this->wait(0.5);
  EXPECT_EQ(this->ends_, 0);
}

}  // namespace
}  // namespace vantro::media

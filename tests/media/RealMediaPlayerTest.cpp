#include "media/RealMediaPlayer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../platform/TempFolder.h"
#include "sim/SilentMp3.h"

namespace vantro::media {
namespace {

using platform::testutil::TempFolder;

// Real time is unavoidable here: every wait is bounded and goes through the loop, so the end of
// a song arrives the way it does in the program.
class RealMediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests never make sound, and the dummy driver paces playback like a real device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(folder_.path().empty());
  }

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

  // Counts completions and remembers the thread that raised them.
  void count(RealMediaPlayer& player) {
    player.DVDNotify = [this](int code, int parameter1, int parameter2) {
      EXPECT_EQ(code, kNotifyComplete);
      EXPECT_EQ(parameter1, 0);
      EXPECT_EQ(parameter2, 0);
      ++completions_;
      notifyThread_ = std::this_thread::get_id();
    };
  }

  TempFolder folder_;
  platform::EventLoop loop_{platform::ClockKind::Real};
  int completions_ = 0;
  std::thread::id notifyThread_;
};

TEST_F(RealMediaPlayerTest, PlaysPausesSeeksAndEndsInRealTime) {
  RealMediaPlayer player(loop_);
  count(player);
  const std::string path = song(2.0);
  player.setFileName(path);
  EXPECT_EQ(player.FileName(), path);
  EXPECT_NEAR(player.Duration(), sim::silentMp3Duration(2.0), 1e-6);
  EXPECT_EQ(player.CurrentPosition(), 0.0);

  player.Play();
  ASSERT_TRUE(within(1.5, [&] { return player.CurrentPosition() >= 0.2; }));

  player.Pause();
  const double held = player.CurrentPosition();
  loop_.waitFor(0.2);
  EXPECT_EQ(player.CurrentPosition(), held);

  player.setCurrentPosition(1.5);
  EXPECT_NEAR(player.CurrentPosition(), 1.5, 1e-3);
  const double resumedAt = loop_.now();
  player.Play();
  ASSERT_TRUE(within(1.0, [&] { return player.CurrentPosition() > 1.55; }));
  EXPECT_LT(player.CurrentPosition(), 1.5 + (loop_.now() - resumedAt) + 0.1);

  ASSERT_TRUE(within(2.0, [&] { return completions_ > 0; }));
  // The rest of the song took real time, not an instant.
  EXPECT_GT(loop_.now() - resumedAt, (player.Duration() - 1.5) * 0.8);
  EXPECT_EQ(notifyThread_, std::this_thread::get_id());
  EXPECT_EQ(player.CurrentPosition(), player.Duration());
  loop_.waitFor(0.15);
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(player.CurrentPosition(), player.Duration());

  // Play after the end starts over; Stop rewinds and keeps the file.
  player.Play();
  EXPECT_LT(player.CurrentPosition(), 0.1);
  ASSERT_TRUE(within(1.0, [&] { return player.CurrentPosition() > 0.05; }));
  player.Stop();
  EXPECT_EQ(player.CurrentPosition(), 0.0);
  EXPECT_EQ(player.FileName(), path);
  EXPECT_NEAR(player.Duration(), sim::silentMp3Duration(2.0), 1e-6);
  loop_.waitFor(0.1);
  EXPECT_EQ(player.CurrentPosition(), 0.0);
  EXPECT_EQ(completions_, 1);
}

TEST_F(RealMediaPlayerTest, RefusesUnplayableFilesAndKeepsPlayingWhatItHad) {
  const std::string good = song(2.0);
  const std::string whole = sim::makeSilentMp3(1.0);
  std::mt19937 random(7);
  std::string noise(8192, '\0');
  for (char& byte : noise) byte = static_cast<char>(random() & 0xff);

  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"random.mp3", noise},
      {"empty.mp3", ""},
      {"text.mp3", "just some words, not music\n"},
      {"header-only.mp3", whole.substr(0, 100)},
      {"cut-mid-frame.mp3", whole.substr(0, sim::kSilentFrameSize * 3 + 200)},
  };

  RealMediaPlayer fresh(loop_);
  EXPECT_THROW(fresh.setFileName((folder_ / "missing.mp3").string()), MediaRefused);
  EXPECT_EQ(fresh.FileName(), "");
  EXPECT_EQ(fresh.Duration(), -1);
  EXPECT_EQ(fresh.CurrentPosition(), -1);

  RealMediaPlayer player(loop_);
  player.setFileName(good);
  player.Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.put(c.name, c.bytes);
    EXPECT_THROW(player.setFileName((folder_ / c.name).string()), MediaRefused);
    EXPECT_EQ(player.FileName(), good);
    EXPECT_NEAR(player.Duration(), sim::silentMp3Duration(2.0), 1e-6);
  }
  const double before = player.CurrentPosition();
  EXPECT_TRUE(within(1.0, [&] { return player.CurrentPosition() > before + 0.05; }));
}

TEST_F(RealMediaPlayerTest, RefusesCallsOutOfRange) {
  RealMediaPlayer player(loop_);
  EXPECT_THROW(player.Play(), MediaRefused);
  EXPECT_THROW(player.setCurrentPosition(0), MediaRefused);

  player.setFileName(song(1.0));
  const double outside[] = {-0.001, player.Duration() + 0.001, std::nan(""),
                            std::numeric_limits<double>::infinity()};
  for (double seconds : outside) {
    SCOPED_TRACE(seconds);
    EXPECT_THROW(player.setCurrentPosition(seconds), MediaRefused);
    EXPECT_EQ(player.CurrentPosition(), 0.0);
  }

  struct VolumeCase {
    int volume;
    bool accepted;
  };
  const VolumeCase volumes[] = {{0, true},        {-1, true},       {-2500, true},
                                {-10000, true},   {1, false},       {-10001, false},
                                {INT_MIN, false}, {INT_MAX, false}, {-123, true}};
  int expected = 0;
  for (const VolumeCase& v : volumes) {
    SCOPED_TRACE(v.volume);
    if (v.accepted) {
      EXPECT_NO_THROW(player.setVolume(v.volume));
      expected = v.volume;
    } else {
      EXPECT_THROW(player.setVolume(v.volume), MediaRefused);
    }
    EXPECT_EQ(player.Volume(), expected);
  }
}

TEST_F(RealMediaPlayerTest, PlayFromTheVeryEndCompletesAtOnce) {
  RealMediaPlayer player(loop_);
  count(player);
  player.setFileName(song(1.0));
  player.setCurrentPosition(player.Duration());
  EXPECT_EQ(player.CurrentPosition(), player.Duration());
  player.Play();
  ASSERT_TRUE(within(0.5, [&] { return completions_ > 0; }));
  EXPECT_EQ(player.CurrentPosition(), player.Duration());
}

TEST_F(RealMediaPlayerTest, LoadingWhilePlayingStopsAtTheStartOfTheNewSong) {
  RealMediaPlayer player(loop_);
  count(player);
  player.setFileName(song(2.0, "first.mp3"));
  // Close to its end, so a stale end of the first song would show up below.
  player.setCurrentPosition(player.Duration() - 0.1);
  player.Play();
  ASSERT_TRUE(within(0.5, [&] { return player.CurrentPosition() > player.Duration() - 0.09; }));
  player.setFileName(song(1.0, "second.mp3"));
  EXPECT_NEAR(player.Duration(), sim::silentMp3Duration(1.0), 1e-6);
  EXPECT_EQ(player.CurrentPosition(), 0.0);
  loop_.waitFor(0.3);
  EXPECT_EQ(completions_, 0);
  EXPECT_EQ(player.CurrentPosition(), 0.0);
}

TEST_F(RealMediaPlayerTest, TheEmptyPathClosesThePlayingFile) {
  RealMediaPlayer player(loop_);
  count(player);
  player.setFileName(song(1.0));
  player.setCurrentPosition(player.Duration() - 0.1);
  player.Play();
  ASSERT_TRUE(within(0.5, [&] { return player.CurrentPosition() > player.Duration() - 0.09; }));
  player.setFileName("");
  EXPECT_EQ(player.FileName(), "");
  EXPECT_EQ(player.Duration(), -1);
  EXPECT_EQ(player.CurrentPosition(), -1);
  EXPECT_THROW(player.Play(), MediaRefused);
  loop_.waitFor(0.3);
  EXPECT_EQ(completions_, 0);  // the song that was playing never ends
}

TEST_F(RealMediaPlayerTest, AnIdlePlayerGivesTheDeviceBack) {
  // The dummy driver opens one device at a time, so a second player can only play once the first
  // has let go of it.
  RealMediaPlayer first(loop_);
  first.setFileName(song(2.0, "first.mp3"));
  first.Play();
  auto second = std::make_unique<RealMediaPlayer>(loop_);
  second->setFileName(song(1.0, "second.mp3"));
  EXPECT_THROW(second->Play(), MediaRefused);

  first.Pause();
  ASSERT_TRUE(within(1.5, [&] {
    try {
      second->Play();
      return true;
    } catch (const MediaRefused&) {
      return false;
    }
  }));
  ASSERT_TRUE(within(1.0, [&] { return second->CurrentPosition() > 0.05; }));
  second.reset();

  // Resuming reopens the device where the pause left off.
  const double held = first.CurrentPosition();
  first.Play();
  EXPECT_NEAR(first.CurrentPosition(), held, 0.01);
  ASSERT_TRUE(within(1.0, [&] { return first.CurrentPosition() > held + 0.05; }));
}

TEST_F(RealMediaPlayerTest, DestroyingMidSongOrWithTheEndPendingIsSafe) {
  // One after the other: the dummy driver has a single device.
  auto playing = std::make_unique<RealMediaPlayer>(loop_);
  playing->setFileName(song(2.0, "long.mp3"));
  playing->Play();
  ASSERT_TRUE(within(1.0, [&] { return playing->CurrentPosition() > 0.05; }));
  playing.reset();

  auto ending = std::make_unique<RealMediaPlayer>(loop_);
  count(*ending);
  ending->setFileName(song(1.0, "short.mp3"));
  ending->setCurrentPosition(ending->Duration() - 0.05);
  ending->Play();
  // Not pumping: the end is left queued on the loop for a player that will be gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  ending.reset();
  loop_.waitFor(0.05);
  EXPECT_EQ(completions_, 0);
}

}  // namespace
}  // namespace vantro::media

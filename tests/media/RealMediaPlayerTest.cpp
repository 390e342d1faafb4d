// What only the real player has: real time, the shared audio output, rate conversion and the
// audio thread. The behaviour both players share is in MediaPlayerContractTest.cpp.
#include "media/RealMediaPlayer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "Mp3Bytes.h"
#include "media/AudioOutput.h"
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

  std::string song(double seconds, const std::string& name = "song.mp3", long rate = 44100) {
    const auto path = folder_ / name;
    EXPECT_TRUE(sim::writeSilentMp3(path, seconds, std::nullopt, rate));
    return path.string();
  }

  // Positions move without posting anything, so a short timer keeps the loop checking.
  bool within(double limit, const std::function<bool()>& condition) {
    platform::Timer poll(
        loop_, 0.01, [] {}, true);
    return loop_.waitUntil(loop_.now() + limit, condition);
  }

  // How fast `player` moves over the next `span` seconds of its song, against the loop's clock:
  // 1 at the right pace. Starting the device is not measured.
  double pace(const MediaPlayer& player, double span) {
    const double from = player.CurrentPosition();
    if (!within(1.0, [&] { return player.CurrentPosition() > from + 0.05; })) return 0;
    const double startedAt = loop_.now();
    const double start = player.CurrentPosition();
    if (!within(span * 3, [&] { return player.CurrentPosition() > start + span; })) return 0;
    return (player.CurrentPosition() - start) / (loop_.now() - startedAt);
  }

  void countEnds(RealMediaPlayer& player, int& ends) {
    player.DVDNotify = [&ends](int, int, int) { ++ends; };
  }

  TempFolder folder_;
  platform::EventLoop loop_{platform::ClockKind::Real};
};

TEST_F(RealMediaPlayerTest, PlaysInRealTimeAndEndsAtTheLength) {
  RealMediaPlayer player(loop_);
  int ends = 0;
  countEnds(player, ends);
  player.setFileName(song(2.0));
  player.setCurrentPosition(1.0);
  const double startedAt = loop_.now();
  player.Play();
  // What the listener hears: never ahead of the time it has been playing, checked all along.
  double lead = -1;
  ASSERT_TRUE(within(2.0, [&] {
    if (ends == 0)
      lead = std::max(lead, player.CurrentPosition() - 1.0 - (loop_.now() - startedAt));
    return ends > 0;
  }));
  EXPECT_LT(lead, 0.005);
  // The rest of the song took real time, not an instant.
  EXPECT_GT(loop_.now() - startedAt, (player.Duration() - 1.0) * 0.8);
  EXPECT_EQ(player.CurrentPosition(), player.Duration());
}

// Files at other rates are converted to the output's rate and still last their own length.
TEST_F(RealMediaPlayerTest, OtherSampleRatesPlayAtTheirOwnPace) {
  for (long rate : {48000L, 32000L, 22050L, 16000L}) {
    SCOPED_TRACE(rate);
    RealMediaPlayer player(loop_);
    int ends = 0;
    countEnds(player, ends);
    player.setFileName(song(2.0, "song" + std::to_string(rate) + ".mp3", rate));
    EXPECT_NEAR(player.Duration(), sim::silentMp3Duration(2.0, rate), 1e-9);
    player.setCurrentPosition(player.Duration() - 0.8);
    const double startedAt = loop_.now();
    player.Play();
    EXPECT_NEAR(pace(player, 0.4), 1.0, 0.25);
    ASSERT_TRUE(within(2.0, [&] { return ends > 0; }));
    EXPECT_GT(loop_.now() - startedAt, 0.8 * 0.8);
    EXPECT_EQ(player.CurrentPosition(), player.Duration());
  }
}

// Real files carry damage the decoder gets past; the player plays them to the end it reads.
TEST_F(RealMediaPlayerTest, PlaysDamagedFilesToTheLengthItRead) {
  const std::string one = sim::makeSilentMp3(1);
  const std::vector<std::pair<const char*, std::string>> files = {
      {"cut-mid-frame.mp3", one.substr(0, testutil::kFrame * 30 + 200)},
      {"junk-between.mp3", testutil::insertedAfterFrame(one, 20, "garbage!")},
      {"zero-padded.mp3", one + std::string(3000, '\0') + testutil::id3v1Tag()},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    folder_.put(name, bytes);
    RealMediaPlayer player(loop_);
    int ends = 0;
    countEnds(player, ends);
    player.setFileName((folder_ / name).string());
    player.setCurrentPosition(player.Duration() - 0.2);
    player.Play();
    ASSERT_TRUE(within(1.5, [&] { return ends > 0; }));
    EXPECT_EQ(player.CurrentPosition(), player.Duration());
  }
}

// The jukebox's player and the player window's own play at the same time, on the dummy driver
// too: both positions run on at real pace.
TEST_F(RealMediaPlayerTest, TwoPlayersSoundAtOnce) {
  RealMediaPlayer jukebox(loop_);
  RealMediaPlayer window(loop_);
  jukebox.setFileName(song(3.0, "jukebox.mp3"));
  window.setFileName(song(3.0, "window.mp3", 22050));
  jukebox.Play();
  window.Play();
  ASSERT_TRUE(within(
      2.0, [&] { return jukebox.CurrentPosition() > 0.1 && window.CurrentPosition() > 0.1; }));
  const double startedAt = loop_.now();
  const double jukeboxFrom = jukebox.CurrentPosition();
  const double windowFrom = window.CurrentPosition();
  ASSERT_TRUE(within(2.0, [&] { return jukebox.CurrentPosition() > jukeboxFrom + 0.5; }));
  const double elapsed = loop_.now() - startedAt;
  EXPECT_NEAR((jukebox.CurrentPosition() - jukeboxFrom) / elapsed, 1.0, 0.25);
  EXPECT_NEAR((window.CurrentPosition() - windowFrom) / elapsed, 1.0, 0.25);

  // Pausing one leaves the other playing.
  window.Pause();
  const double held = window.CurrentPosition();
  EXPECT_NEAR(pace(jukebox, 0.3), 1.0, 0.25);
  EXPECT_EQ(window.CurrentPosition(), held);
}

TEST_F(RealMediaPlayerTest, OneEndsWhileTheOtherGoesOn) {
  RealMediaPlayer shortSong(loop_);
  RealMediaPlayer longSong(loop_);
  int shortEnds = 0;
  int longEnds = 0;
  countEnds(shortSong, shortEnds);
  countEnds(longSong, longEnds);
  shortSong.setFileName(song(1.0, "short.mp3"));
  shortSong.setCurrentPosition(shortSong.Duration() - 0.3);
  longSong.setFileName(song(3.0, "long.mp3"));
  longSong.Play();
  shortSong.Play();
  ASSERT_TRUE(within(1.5, [&] { return shortEnds > 0; }));
  const double atTheEnd = longSong.CurrentPosition();
  ASSERT_TRUE(within(1.0, [&] { return longSong.CurrentPosition() > atTheEnd + 0.3; }));
  EXPECT_EQ(shortSong.CurrentPosition(), shortSong.Duration());
  EXPECT_EQ(shortEnds, 1);
  EXPECT_EQ(longEnds, 0);
}

// An idle program must not keep an audio thread writing silence.
TEST_F(RealMediaPlayerTest, TheOutputIsGivenBackAfterAShortIdle) {
  AudioOutput& output = AudioOutput::process();
  // Whatever earlier tests left open is given back first.
  ASSERT_TRUE(within(2.0, [&] { return !output.deviceOpen(); }));
  RealMediaPlayer player(loop_);
  player.setFileName(song(3.0));
  EXPECT_FALSE(output.deviceOpen());
  player.Play();
  EXPECT_TRUE(output.deviceOpen());
  ASSERT_TRUE(within(1.0, [&] { return player.CurrentPosition() > 0.1; }));

  // A short pause keeps the device; a longer one gives it back.
  player.Pause();
  loop_.waitFor(AudioOutput::kReleaseAfterSeconds / 2);
  EXPECT_TRUE(output.deviceOpen());
  player.Play();
  ASSERT_TRUE(within(1.0, [&] { return player.CurrentPosition() > 0.3; }));
  player.Pause();
  const double held = player.CurrentPosition();
  ASSERT_TRUE(within(AudioOutput::kReleaseAfterSeconds * 3, [&] { return !output.deviceOpen(); }));

  // Resuming opens it again where the pause left off.
  player.Play();
  EXPECT_TRUE(output.deviceOpen());
  EXPECT_NEAR(player.CurrentPosition(), held, 0.01);
  ASSERT_TRUE(within(1.0, [&] { return player.CurrentPosition() > held + 0.05; }));
}

TEST_F(RealMediaPlayerTest, DestroyingThePlayerWithItsEndQueuedIsSafe) {
  auto player = std::make_unique<RealMediaPlayer>(loop_);
  int ends = 0;
  countEnds(*player, ends);
  player->setFileName(song(1.0));
  player->setCurrentPosition(player->Duration() - 0.05);
  player->Play();
  // No poll timer: the loop wakes only for the end the audio thread posts, and the condition
  // (the song has ended) holds before that end runs, so it is left queued on the loop.
  ASSERT_TRUE(loop_.waitUntil(loop_.now() + 1.0,
                              [&] { return player->CurrentPosition() == player->Duration(); }));
  player.reset();
  loop_.waitFor(0.1);
  EXPECT_EQ(ends, 0);
}

// A song deleted or cut short on the disk while it plays (another program tidying the folder):
// the player must neither fail nor stall; it reaches the song's end and says so, as the chain of
// songs depends on that end.
TEST_F(RealMediaPlayerTest, ASongDeletedOrCutWhilePlayingStillEnds) {
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
      changes = {
          {"deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
          {"cut to half",
           [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
           }},
          {"emptied",
           [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 0); }},
      };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    RealMediaPlayer player(loop_);
    int ends = 0;
    countEnds(player, ends);
    const std::string path = song(1.0, std::string(name) + ".mp3");
    player.setFileName(path);
    player.setCurrentPosition(player.Duration() - 0.6);
    player.Play();
    ASSERT_TRUE(within(0.5, [&] { return player.CurrentPosition() > player.Duration() - 0.55; }));
    change(path);
    ASSERT_TRUE(within(1.5, [&] { return ends > 0; }));
    EXPECT_EQ(player.CurrentPosition(), player.Duration());
  }
}

}  // namespace
}  // namespace vantro::media

// The sound device failing under a playing song, or gone by the time a song starts: the player
// goes on, silent, at real-time pace, and the song ends when it should. The failures are real
// ones of SDL's disk driver (its output file /dev/full, or a file that cannot be made), each in a
// process of its own, as SDL audio starts once per process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include "../support/TempFolder.h"
#include "media/AudioOutput.h"
#include "media/RealMediaPlayer.h"
#include "sim/SilentMp3.h"

namespace vantro::media {
namespace {

using platform::testutil::TempFolder;

// Plays the last 0.6 s of a 1 s song; true when it ended after about that long of real time.
bool playsToTheEndInRealTime(platform::EventLoop& loop, const TempFolder& folder) {
  const auto path = folder / "song.mp3";
  if (!sim::writeSilentMp3(path, 1.0)) return false;
  RealMediaPlayer player(loop);
  int ends = 0;
  player.DVDNotify = [&ends](int, int, int) { ++ends; };
  player.setFileName(path.string());
  player.setCurrentPosition(player.Duration() - 0.6);
  const double startedAt = loop.now();
  player.Play();
  platform::Timer poll(
      loop, 0.01, [] {}, true);
  if (!loop.waitUntil(startedAt + 1.5, [&] { return ends > 0; })) return false;
  return loop.now() - startedAt > 0.6 * 0.8 && player.CurrentPosition() == player.Duration();
}

class AudioDeviceFailureTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AudioDeviceFailureTest, ADeviceThatFailsWhilePlayingKeepsThePace) {
  EXPECT_EXIT(
      {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        // Every write of the sound fails: SDL takes the device as lost on the first buffer.
        ::setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
        TempFolder folder;
        platform::EventLoop loop{platform::ClockKind::Real};
        const bool onDisk = AudioOutput::process().driver() == "disk";
        ::exit(onDisk && playsToTheEndInRealTime(loop, folder) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioDeviceFailureTest, ADeviceGoneBeforeTheSongStartsFallsBackToSilence) {
  EXPECT_EXIT(
      {
        TempFolder folder;
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "sound.raw").c_str(), 1);
        const bool onDisk = AudioOutput::process().driver() == "disk";
        // From now on the device cannot be opened.
        ::setenv("SDL_DISKAUDIOFILE", (folder / "missing" / "sound.raw").c_str(), 1);
        platform::EventLoop loop{platform::ClockKind::Real};
        const bool played = playsToTheEndInRealTime(loop, folder);
        ::exit(onDisk && played && AudioOutput::process().driver() == "dummy" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vantro::media

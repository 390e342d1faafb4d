// The CD player on a disc image the test makes: three short tracks of different tones, played
// through the process's audio output on SDL's dummy driver (real time, kept short), with a tap on
// the output that keeps every frame the disc put into the mix.
#include "cd/RealCdPlayer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "DiscImage.h"
#include "cd/CdDisc.h"
#include "media/AudioOutput.h"
#include "platform/EventLoop.h"

namespace vantro::cd {
namespace {

// The frames the output mixed, as 16-bit samples; silent frames are left out, so the recording
// is what the disc delivered, in order.
class OutputRecorder {
 public:
  OutputRecorder() {
    media::AudioOutput::process().setTap([this](const float* mix, std::size_t frames) {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < frames; ++i) {
        const auto left = static_cast<std::int16_t>(std::lround(mix[2 * i] * 32768.0F));
        const auto right = static_cast<std::int16_t>(std::lround(mix[2 * i + 1] * 32768.0F));
        if (left == 0 && right == 0) continue;
        samples_.push_back(left);
        samples_.push_back(right);
      }
    });
  }
  ~OutputRecorder() { media::AudioOutput::process().setTap({}); }
  OutputRecorder(const OutputRecorder&) = delete;
  OutputRecorder& operator=(const OutputRecorder&) = delete;

  std::vector<std::int16_t> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(samples_, {});
  }
  std::size_t frames() const {
    std::lock_guard lock(mutex_);
    return samples_.size() / 2;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
};

class RealCdPlayerTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

  std::unique_ptr<RealCdPlayer> playerOn(const std::string& source) {
    return std::make_unique<RealCdPlayer>(
        loop_, [source] { return source; }, [this](const std::string& e) { events_.push_back(e); });
  }

  bool within(double limit, const std::function<bool()>& condition) {
    platform::Timer poll(
        loop_, 0.01, [] {}, true);
    return loop_.waitUntil(loop_.now() + limit, condition);
  }

  // Whether `heard` starts (after at most a buffer of the disc's earlier sound, mixed before the
  // move) with the image's frames from `frame` on, for at least `frames` frames.
  static ::testing::AssertionResult heardFrom(const std::vector<std::int16_t>& heard,
                                              const DiscImage& image, std::size_t frame,
                                              std::size_t frames) {
    const std::int16_t* expected = image.samples.data() + frame * 2;
    for (std::size_t skip = 0; skip <= media::AudioSource::kMaxFrames; ++skip) {
      if ((skip + frames) * 2 > heard.size()) break;
      if (std::equal(expected, expected + frames * 2, heard.begin() + skip * 2)) {
        return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "the output did not receive frames " << frame << " to "
                                         << frame + frames << " of the image";
  }

  platform::testutil::TempFolder folder_;
  platform::EventLoop loop_{platform::ClockKind::Real};
  std::vector<std::string> events_;
};

constexpr std::size_t kHeardFrames = 44100 / 5;  // a fifth of a second

TEST_F(RealCdPlayerTest, PlaysMovesAndStopsOnADiscImage) {
  // Two seconds, two seconds and a short last track, so the end of the disc comes soon.
  const DiscImage image =
      writeDiscImage(folder_.path(), "three", {{440, 150}, {660, 150}, {880, 60}});
  auto player = playerOn(image.cue.string());
  OutputRecorder recorder;

  EXPECT_EQ(player->TrackCount(), 3);
  EXPECT_EQ(player->TotalLength(), "0:04");
  EXPECT_EQ(player->CurrentTrack(), "1");

  player->PlayCd();
  EXPECT_EQ(player->CurrentTrack(), "1");
  ASSERT_TRUE(within(3, [&] { return recorder.frames() > kHeardFrames; }));
  EXPECT_TRUE(heardFrom(recorder.take(), image, image.trackStarts[0], kHeardFrames));

  player->NextTrack();
  EXPECT_EQ(player->CurrentTrack(), "2");
  ASSERT_TRUE(within(3, [&] { return recorder.frames() > kHeardFrames * 2; }));
  EXPECT_TRUE(heardFrom(recorder.take(), image, image.trackStarts[1], kHeardFrames));

  player->PreviousTrack();
  EXPECT_EQ(player->CurrentTrack(), "1");
  ASSERT_TRUE(within(3, [&] { return recorder.frames() > kHeardFrames * 2; }));
  EXPECT_TRUE(heardFrom(recorder.take(), image, image.trackStarts[0], kHeardFrames));

  player->StopCd();
  EXPECT_EQ(player->CurrentTrack(), "1");
  recorder.take();
  loop_.waitFor(0.3);
  EXPECT_EQ(recorder.frames(), 0U) << "the disc still sounds after a stop";

  // Moving while stopped chooses the track without playing it.
  player->NextTrack();
  player->NextTrack();
  EXPECT_EQ(player->CurrentTrack(), "3");
  EXPECT_THROW(player->NextTrack(), CdFailed);
  EXPECT_EQ(player->CurrentTrack(), "3");

  // Played to the end, the disc stops and the first track is current again.
  player->PlayCd();
  player->NextTrack();
  player->NextTrack();
  ASSERT_TRUE(within(3, [&] { return !events_.empty() && events_.back() == "cd end"; }));
  EXPECT_EQ(player->CurrentTrack(), "1");
  const std::vector<std::string> told = {"cd play 1",  "cd track 2", "cd track 1", "cd stop",
                                         "cd track 2", "cd track 3", "cd play 1",  "cd track 2",
                                         "cd track 3", "cd end"};
  EXPECT_EQ(events_, told);
}

// A disc that stops being readable while it plays (a bin cut short under the player, as a
// scratch paranoia gives up on would): what could be read is heard, then playing ends and says why.
TEST_F(RealCdPlayerTest, ASectorThatCannotBeReadEndsPlayingThere) {
  const DiscImage image = writeDiscImage(folder_.path(), "cut", {{440, 150}});
  auto player = playerOn(image.cue.string());
  OutputRecorder recorder;
  ASSERT_EQ(player->TrackCount(), 1);
  constexpr std::size_t kReadableSectors = 20;
  std::filesystem::resize_file(image.bin, kReadableSectors * 2352);

  player->PlayCd();
  ASSERT_TRUE(within(3, [&] { return !events_.empty() && events_.back() == "cd end"; }));
  ASSERT_EQ(events_.size(), 3U);
  EXPECT_NE(events_[1].find("cd error \"track 1 of "), std::string::npos) << events_[1];
  EXPECT_EQ(player->CurrentTrack(), "1");
  const std::vector<std::int16_t> heard = recorder.take();
  EXPECT_EQ(heard.size(), kReadableSectors * CdDisc::kFramesPerSector * 2);
  EXPECT_TRUE(heardFrom(heard, image, 0, kReadableSectors * CdDisc::kFramesPerSector));
}

TEST_F(RealCdPlayerTest, AnImageHasNoTray) {
  const DiscImage image = writeDiscImage(folder_.path(), "one", {{440, 75}});
  auto player = playerOn(image.cue.string());
  EXPECT_THROW(player->OpenDoor(), CdFailed);
  EXPECT_THROW(player->CloseDoor(), CdFailed);
  EXPECT_EQ(player->TrackCount(), 1);
}

// Sources that hold no playable disc: every operation fails (so every reply has empty brackets),
// nothing crashes, and the reason is told once on the event line.
TEST_F(RealCdPlayerTest, SourcesWithoutAPlayableDiscFailEveryOperation) {
  const DiscImage good = writeDiscImage(folder_.path(), "good", {{440, 75}, {660, 75}});
  const DiscImage data = writeDiscImage(folder_.path(), "data", {{440, 75}}, "MODE1/2352");
  folder_.put("missing.cue",
              "FILE \"nowhere.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n"
              "    INDEX 01 00:00:00\r\n");
  folder_.put("garbage.cue", "\x01\x02 this is not a cue sheet {}[]\r\nTRACK TRACK\r\n");
  // The bin ends before its second track begins.
  folder_.put("short.bin", std::string(2352 * 10, '\1'));
  folder_.put("short.cue",
              "FILE \"short.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n"
              "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n"
              "    INDEX 01 00:01:00\r\n");
  // The damaged Nero footer that once crashed libcdio's image probe, under any name.
  const std::string damaged = std::string(13, '\xFF') + "NER5" + std::string(7, '\0') + "\x08";
  folder_.put("damaged.nrg", damaged);
  folder_.put("damaged.img", damaged);

  struct Case {
    std::string source;
    std::string told;  // words the event line must hold
  };
  const std::vector<Case> cases = {
      {(folder_ / "missing.cue").string(), "missing"},
      {(folder_ / "garbage.cue").string(), "not a disc image"},
      {(folder_ / "short.cue").string(), "damaged"},
      {"/dev/null", "no disc readable"},
      {(folder_ / "no-such-drive").string(), "not a CD drive"},
      {data.cue.string(), "no audio tracks"},
      {(folder_ / "damaged.nrg").string(), "can be read safely"},
      {(folder_ / "damaged.img").string(), "not a disc image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    events_.clear();
    auto player = playerOn(c.source);
    EXPECT_THROW(player->PlayCd(), CdFailed);
    EXPECT_THROW(player->CurrentTrack(), CdFailed);
    EXPECT_THROW(player->NextTrack(), CdFailed);
    EXPECT_THROW(player->PreviousTrack(), CdFailed);
    EXPECT_THROW(player->StopCd(), CdFailed);
    EXPECT_THROW(player->TotalLength(), CdFailed);
    EXPECT_THROW(player->TrackCount(), CdFailed);
    ASSERT_EQ(events_.size(), 1U) << "told once, not once per operation";
    EXPECT_NE(events_[0].find("cd error \""), std::string::npos) << events_[0];
    EXPECT_NE(events_[0].find(c.told), std::string::npos) << events_[0];
  }
}

}  // namespace
}  // namespace vantro::cd

// The process's one audio output on SDL's dummy driver, with sources that only count what they
// are asked for. Real time: every wait is bounded and goes through the loop.
#include "media/AudioOutput.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <functional>
#include <stdexcept>

#include "platform/EventLoop.h"

namespace vantro::media {
namespace {

class CountingSource : public AudioSource {
 public:
  explicit CountingSource(bool throws = false) : throws_(throws) {}

  void mixInto(float* mix, std::size_t frames, Clock::time_point heardAt) override {
    if (frames == 0 || frames > kMaxFrames) oversized_ = true;
    if (heardAt < last_) backwards_ = true;
    last_ = heardAt;
    frames_ += frames;
    // Loud enough that two of them would clip without the output's clamp.
    for (std::size_t i = 0; i < frames * AudioOutput::kChannels; ++i) mix[i] += 0.8F;
    if (throws_) throw std::runtime_error("a source that fails");
  }

  double seconds() const { return static_cast<double>(frames_.load()) / AudioOutput::kRate; }
  bool oversized() const { return oversized_; }
  bool backwards() const { return backwards_; }

 private:
  const bool throws_;
  std::atomic<std::size_t> frames_{0};
  std::atomic<bool> oversized_{false};
  std::atomic<bool> backwards_{false};
  Clock::time_point last_{};  // only the audio thread touches it
};

class AudioOutputTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

  bool within(double limit, const std::function<bool()>& condition) {
    platform::Timer poll(
        loop_, 0.01, [] {}, true);
    return loop_.waitUntil(loop_.now() + limit, condition);
  }

  // Made by the first test that asks, after SetUp chose the driver.
  static AudioOutput& output() { return AudioOutput::process(); }

  platform::EventLoop loop_{platform::ClockKind::Real};
};

TEST_F(AudioOutputTest, MixesEverySourceAtRealTimePace) {
  CountingSource first;
  CountingSource second;
  output().attach(first);
  output().attach(second);
  output().attach(first);  // once is enough
  // Measured once both are running, so opening the device does not count.
  ASSERT_TRUE(within(2.0, [&] { return first.seconds() > 0.1 && second.seconds() > 0.1; }));
  const double startedAt = loop_.now();
  const double firstFrom = first.seconds();
  const double secondFrom = second.seconds();
  // Both are waited for: the two are mixed one after the other, so a look between them sees the
  // second a whole buffer behind. The window is long against one buffer of the device.
  constexpr double kWindow = 1.5;
  ASSERT_TRUE(within(4.0, [&] {
    return first.seconds() > firstFrom + kWindow && second.seconds() > secondFrom + kWindow;
  }));
  const double elapsed = loop_.now() - startedAt;
  // Each is asked for its own stream at the output's pace, not a share of it.
  EXPECT_NEAR((first.seconds() - firstFrom) / elapsed, 1.0, 0.25);
  EXPECT_NEAR((second.seconds() - secondFrom) / elapsed, 1.0, 0.25);
  output().detach(first);
  output().detach(second);
  EXPECT_FALSE(first.oversized() || second.oversized());
  EXPECT_FALSE(first.backwards() || second.backwards());
}

TEST_F(AudioOutputTest, ADetachedSourceIsNoLongerTouched) {
  CountingSource leaving;
  CountingSource staying;
  output().attach(leaving);
  output().attach(staying);
  ASSERT_TRUE(within(1.0, [&] { return leaving.seconds() > 0.1; }));
  output().detach(leaving);
  const double left = leaving.seconds();
  const double stayed = staying.seconds();
  ASSERT_TRUE(within(1.0, [&] { return staying.seconds() > stayed + 0.2; }));
  EXPECT_EQ(leaving.seconds(), left);
  output().detach(staying);
  output().detach(staying);  // not attached: nothing happens
}

TEST_F(AudioOutputTest, ASourceThatThrowsDoesNotStopTheOthers) {
  CountingSource failing(true);
  CountingSource healthy;
  output().attach(failing);
  output().attach(healthy);
  ASSERT_TRUE(within(1.0, [&] { return healthy.seconds() > 0.3 && failing.seconds() > 0.3; }));
  output().detach(failing);
  output().detach(healthy);
}

// An idle program must not keep an audio thread writing silence; a short pause keeps the device.
TEST_F(AudioOutputTest, TheDeviceIsGivenBackAfterAShortIdle) {
  // Whatever earlier tests left open is given back first.
  ASSERT_TRUE(
      within(AudioOutput::kReleaseAfterSeconds * 4, [&] { return !output().deviceOpen(); }));
  CountingSource source;
  output().attach(source);
  EXPECT_TRUE(output().deviceOpen());
  output().detach(source);
  loop_.waitFor(AudioOutput::kReleaseAfterSeconds / 2);
  EXPECT_TRUE(output().deviceOpen());
  output().attach(source);  // back before the release: it is called off
  loop_.waitFor(AudioOutput::kReleaseAfterSeconds);
  EXPECT_TRUE(output().deviceOpen());
  const double before = source.seconds();
  ASSERT_TRUE(within(1.0, [&] { return source.seconds() > before + 0.1; }));

  output().detach(source);
  const double start = loop_.now();
  ASSERT_TRUE(
      within(AudioOutput::kReleaseAfterSeconds * 4, [&] { return !output().deviceOpen(); }));
  EXPECT_GE(loop_.now() - start, AudioOutput::kReleaseAfterSeconds * 0.9);

  // And opens again for the next source.
  output().attach(source);
  EXPECT_TRUE(output().deviceOpen());
  const double again = source.seconds();
  ASSERT_TRUE(within(1.0, [&] { return source.seconds() > again + 0.1; }));
  output().detach(source);
}

TEST_F(AudioOutputTest, NamesItsDriver) {
  EXPECT_EQ(output().driver(), "dummy");
}

}  // namespace
}  // namespace vantro::media

#include "media/Mp3Encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "../support/DecodedMp3.h"
#include "../support/TempFolder.h"
#include "media/Mp3Length.h"

namespace vantro::media {
namespace {

using platform::testutil::TempFolder;
using testutil::decodeMp3;

// `seconds` of a sine of `hertz` at `amplitude` of full scale, the same on every channel.
std::vector<std::int16_t> sine(double hertz, double seconds, int channels = 1,
                               double amplitude = 0.5, int rate = 44100) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> samples;
  samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    // The phase comes from the sample index, not a running sum, so rounding errors do not build
    // up. Amplitude 0.5 peaks near 16383.
    const double value =
        amplitude * 32767 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::int16_t>(value));
  }
  return samples;
}

// The frequency of a pure tone, from the rises through zero of its first channel.
double toneHertz(const testutil::DecodedMp3& decoded) {
  // A sine rises through zero once a period, so 440 Hz gives about 440 rises in one second.
  // Stepping by the channel count stays on the first channel.
  long rises = 0;
  const auto step = static_cast<std::size_t>(decoded.channels);
  for (std::size_t i = step; i < decoded.samples.size(); i += step) {
    if (decoded.samples[i - step] < 0 && decoded.samples[i] >= 0) ++rises;
  }
  return static_cast<double>(rises) / decoded.seconds();
}

// The bit rate in kbit/s and sample rate of the MPEG-1 Layer III frame starting `bytes`.
std::pair<int, int> frameRates(const std::string& bytes) {
  constexpr int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  constexpr int kHz[4] = {44100, 48000, 32000, 0};
  // The mask drops the checksum bit, so 0xFA and 0xFB both pass. The tests expect nonzero rates,
  // so {0, 0} fails them.
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      (static_cast<unsigned char>(bytes[1]) & 0xFE) != 0xFA) {
    return {0, 0};
  }
  const auto third = static_cast<unsigned char>(bytes[2]);
  // The top four bits pick the bit rate and the next two the sample rate: 0x90 gives indexes 9 and
  // 0, so 128 and 44100.
  return {kKbps[third >> 4], kHz[(third >> 2) & 3]};
}

TEST(Mp3EncoderTest, EncodesToneAt128kbpsThatDecodesToItsLengthPitchAndLoudness) {
  struct Case {
    const char* name;
    int channels;
    double seconds;
    double hertz;
  };
  const std::vector<Case> cases = {
      {"Mono", 1, 1.0, 440},
      {"Stereo", 2, 1.0, 440},
      {"ShortLow", 1, 0.3, 220},
      {"LongerHigh", 2, 3.0, 1000},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::int16_t> pcm = sine(c.hertz, c.seconds, c.channels);
    const std::optional<std::string> mp3 = encodeMp3(pcm, {44100, c.channels, 128});
    ASSERT_TRUE(mp3.has_value());
    EXPECT_EQ(frameRates(*mp3), std::make_pair(128, 44100));
    // Constant 128 kbit/s: 16,000 bytes a second, give or take the frames at either end.
    EXPECT_NEAR(static_cast<double>(mp3->size()), 16000 * c.seconds, 16000 * 0.1);

    const auto file = folder / (std::string(c.name) + ".mp3");
    folder.put(file.filename().string(), *mp3);
    const std::optional<double> length = readMp3Duration(file);
    ASSERT_TRUE(length.has_value());
    // A frame lasts about 26 ms and 1 s is 38.28 frames, so a length counted in whole frames would
    // miss by more than 1 ms.
    EXPECT_NEAR(*length, c.seconds, 0.001);

    const auto decoded = decodeMp3(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rate, 44100);
    EXPECT_EQ(decoded->channels, c.channels);
    EXPECT_NEAR(decoded->seconds(), c.seconds, 0.001);
    // A sine at half of full scale has an RMS of 0.5 / sqrt(2) of it.
    EXPECT_NEAR(decoded->rms(), 0.5 * 32767 / std::sqrt(2.0), 0.05 * 32767);
    EXPECT_NEAR(toneHertz(*decoded), c.hertz, c.hertz * 0.02);
  }
}

TEST(Mp3EncoderTest, TakesOtherRatesAndBitRates) {
  const std::optional<std::string> mp3 = encodeMp3(sine(440, 0.5, 2, 0.5, 48000), {48000, 2, 192});
  ASSERT_TRUE(mp3.has_value());
  EXPECT_EQ(frameRates(*mp3), std::make_pair(192, 48000));
}

TEST(Mp3EncoderTest, RefusesWhatItCannotEncode) {
  const std::vector<std::int16_t> three = {1, 2, 3};
  struct Case {
    const char* name;
    std::vector<std::int16_t> samples;
    Mp3Format format;
  };
  // Three samples are one and a half stereo frames but exactly one frame of three channels, so
  // ThreeChannels tests the channel count and not a leftover sample.
  const std::vector<Case> cases = {
      {"NoSamples", {}, {}},
      {"HalfAStereoFrame", three, {44100, 2, 128}},
      {"NoChannels", three, {44100, 0, 128}},
      {"ThreeChannels", three, {44100, 3, 128}},
      {"NoRate", three, {0, 1, 128}},
      {"NegativeBitRate", three, {44100, 1, -5}},
      {"RateWithoutMpegFrames", three, {44000, 1, 128}},
      {"BitRateWithoutMpegFrames", three, {44100, 1, 100}},
  };
  for (const Case& c : cases) EXPECT_FALSE(encodeMp3(c.samples, c.format).has_value()) << c.name;
}

}  // namespace
}  // namespace vantro::media

// The song the playback benchmarks play: a non-silent 128 kbit/s stereo MP3 at 44.1 kHz, a
// sweeping tone under noise, encoded by the program's own encoder. Noise keeps every frame full
// of data, so decoding it costs what music costs, unlike silence. Header-only; benchmarks only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "media/Mp3Encoder.h"
#include "platform/Files.h"

namespace vantro::bench {

// Writes the song, `seconds` long, to `path`; false when it cannot be encoded or written.
inline bool writeBenchSong(const std::filesystem::path& path, double seconds) {
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::size_t>(std::max(1.0, seconds * kRate));
  std::vector<std::int16_t> samples;
  samples.reserve(frames * 2);
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0.0, 2000.0);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A tone sweeping up and down between 220 and 620 Hz every ten seconds.
    const double sweep = 220.0 + 200.0 * (1 - std::cos(2 * std::numbers::pi * t / 10));
    const double tone = 8000.0 * std::sin(2 * std::numbers::pi * sweep * t);
    for (int channel = 0; channel < 2; ++channel) {
      samples.push_back(
          static_cast<std::int16_t>(std::clamp(tone + noise(random), -32768.0, 32767.0)));
    }
  }
  const std::optional<std::string> mp3 = media::encodeMp3(samples, {kRate, 2, 128});
  return mp3 && platform::writeFileAtomically(path, *mp3);
}

}  // namespace vantro::bench

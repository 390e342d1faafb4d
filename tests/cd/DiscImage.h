// Disc images the CD tests make for themselves: a cue sheet and its bin of audio tracks, each a
// tone of its own in the left channel, with a running count in the right so that every frame of
// the disc is told apart from every other. Header-only; tests only.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace vantro::cd {

struct ToneTrack {
  double hertz;
  int sectors;  // 75 to a second
};

struct DiscImage {
  std::filesystem::path cue;
  std::filesystem::path bin;
  std::vector<std::int16_t> samples;     // the whole bin, interleaved stereo
  std::vector<std::size_t> trackStarts;  // first frame of each track
};

inline std::string cueTime(int sector) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", sector / (75 * 60), sector / 75 % 60,
                sector % 75);
  return text;
}

// Writes `name`.cue and `name`.bin into `folder`; `trackType` is the cue sheet's word for every
// track ("AUDIO", or "MODE1/2352" for a data disc).
inline DiscImage writeDiscImage(const std::filesystem::path& folder, const std::string& name,
                                const std::vector<ToneTrack>& tracks,
                                const std::string& trackType = "AUDIO") {
  constexpr int kFramesPerSector = 588;
  constexpr double kRate = 44100;
  DiscImage image;
  image.cue = folder / (name + ".cue");
  image.bin = folder / (name + ".bin");
  std::string cue = "FILE \"" + name + ".bin\" BINARY\r\n";
  int sector = 0;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", t + 1);
    cue += std::string("  TRACK ") + number + " " + trackType + "\r\n    INDEX 01 " +
           cueTime(sector) + "\r\n";
    image.trackStarts.push_back(image.samples.size() / 2);
    const int frames = tracks[t].sectors * kFramesPerSector;
    for (int i = 0; i < frames; ++i) {
      const double left = 12000.0 * std::sin(2 * std::numbers::pi * tracks[t].hertz * i / kRate);
      const auto frame = image.samples.size() / 2;
      image.samples.push_back(static_cast<std::int16_t>(std::lround(left)));
      // Never 0, so silence is never mistaken for the disc.
      image.samples.push_back(static_cast<std::int16_t>(1000 + frame % 30000));
    }
    sector += tracks[t].sectors;
  }
  std::string bin;
  bin.reserve(image.samples.size() * 2);
  for (std::int16_t sample : image.samples) {
    const auto value = static_cast<std::uint16_t>(sample);
    bin += static_cast<char>(value & 0xFF);
    bin += static_cast<char>(value >> 8);
  }
  platform::writeFileAtomically(image.bin, bin);
  platform::writeFileAtomically(image.cue, cue);
  return image;
}

}  // namespace vantro::cd

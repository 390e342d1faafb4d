// Disc images the CD tests make for themselves: a cue sheet and its bin of audio tracks, each a
// tone of its own in the left channel, with a running count in the right so that every frame of
// the disc is told apart from every other. Header-only; tests only.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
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

// The samples of `tracks` one after another, as the image's bin holds them.
inline DiscImage toneSamples(const std::vector<ToneTrack>& tracks) {
  constexpr int kFramesPerSector = 588;
  constexpr double kRate = 44100;
  DiscImage image;
  for (const ToneTrack& track : tracks) {
    image.trackStarts.push_back(image.samples.size() / 2);
    const int frames = track.sectors * kFramesPerSector;
    for (int i = 0; i < frames; ++i) {
      const double left = 12000.0 * std::sin(2 * std::numbers::pi * track.hertz * i / kRate);
      const auto frame = image.samples.size() / 2;
      image.samples.push_back(static_cast<std::int16_t>(std::lround(left)));
      // Never 0, so silence is never mistaken for the disc.
      image.samples.push_back(static_cast<std::int16_t>(1000 + frame % 30000));
    }
  }
  return image;
}

// The samples as little-endian bytes, as an audio track's sectors hold them.
inline std::string sampleBytes(const std::vector<std::int16_t>& samples) {
  std::string bytes;
  bytes.reserve(samples.size() * 2);
  for (std::int16_t sample : samples) {
    const auto value = static_cast<std::uint16_t>(sample);
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
  }
  return bytes;
}

// Writes `name`.cue and `name`.bin into `folder`; `trackType` is the cue sheet's word for every
// track ("AUDIO", or "MODE1/2352" for a data disc).
inline DiscImage writeDiscImage(const std::filesystem::path& folder, const std::string& name,
                                const std::vector<ToneTrack>& tracks,
                                const std::string& trackType = "AUDIO") {
  DiscImage image = toneSamples(tracks);
  image.cue = folder / (name + ".cue");
  image.bin = folder / (name + ".bin");
  std::string cue = "FILE \"" + name + ".bin\" BINARY\r\n";
  int sector = 0;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", t + 1);
    cue += std::string("  TRACK ") + number + " " + trackType + "\r\n    INDEX 01 " +
           cueTime(sector) + "\r\n";
    sector += tracks[t].sectors;
  }
  platform::writeFileAtomically(image.bin, sampleBytes(image.samples));
  platform::writeFileAtomically(image.cue, cue);
  return image;
}

// Writes `name`.toc and its `name`.bin into `folder`: a cdrdao toc file of audio tracks, each
// naming the bin by its full path (libcdio opens a toc's data files from the working folder).
// `image.cue` is the toc.
inline DiscImage writeTocImage(const std::filesystem::path& folder, const std::string& name,
                               const std::vector<ToneTrack>& tracks) {
  DiscImage image = toneSamples(tracks);
  image.cue = folder / (name + ".toc");
  image.bin = folder / (name + ".bin");
  std::string toc = "CD_DA\n";
  int sector = 0;
  for (const ToneTrack& track : tracks) {
    toc += "\nTRACK AUDIO\nFILE \"" + image.bin.string() + "\" " + cueTime(sector) + " " +
           cueTime(track.sectors) + "\n";
    sector += track.sectors;
  }
  platform::writeFileAtomically(image.bin, sampleBytes(image.samples));
  platform::writeFileAtomically(image.cue, toc);
  return image;
}

// Writes `name`.nrg into `folder`: a Nero image of audio tracks, its sectors followed by a
// footer of one ETN2 track list and END!, and the NER5 trailer. `image.cue` and `image.bin` are
// both the image.
inline DiscImage writeNeroImage(const std::filesystem::path& folder, const std::string& name,
                                const std::vector<ToneTrack>& tracks) {
  DiscImage image = toneSamples(tracks);
  image.cue = image.bin = folder / (name + ".nrg");
  auto bigEndian = [](std::string& to, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) to += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  std::string nrg = sampleBytes(image.samples);
  const std::uint64_t footer = nrg.size();
  std::string list;
  std::uint64_t sector = 0;
  for (const ToneTrack& track : tracks) {
    bigEndian(list, sector * 2352, 8);         // where its sectors start in the file
    bigEndian(list, track.sectors * 2352, 8);  // their length
    bigEndian(list, 7, 4);                     // audio
    bigEndian(list, sector, 4);                // its first sector
    bigEndian(list, 0, 8);
    sector += track.sectors;
  }
  nrg += "ETN2";
  bigEndian(nrg, list.size(), 4);
  nrg += list;
  nrg += "END!";
  bigEndian(nrg, 0, 4);
  nrg += "NER5";
  bigEndian(nrg, footer, 8);
  platform::writeFileAtomically(image.cue, nrg);
  return image;
}

}  // namespace vantro::cd

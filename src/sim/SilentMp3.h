// Makes MP3 files of silence, optionally with an ID3v1 tag, for scenarios and tests that need
// playable music of a known length. It only produces bytes (and writes them where asked); it
// decodes nothing and knows nothing of the jukebox that plays them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vantro::sim {

// UTF-8; stored as Windows-1252, each field cut to its size in the tag.
struct Id3v1Text {
  std::string title, artist, album, year, comment;
};

inline constexpr std::size_t kSilentFrameSize = 417;   // 128 kbit/s at 44.1 kHz, no padding
inline constexpr std::size_t kSamplesPerFrame = 1152;  // MPEG-1 Layer III
inline constexpr double kSilentSampleRate = 44100;
inline constexpr std::size_t kId3v1Size = 128;

// round(seconds * 44100 / 1152), at least one. Throws std::invalid_argument for a length that is
// not finite.
std::size_t silentMp3FrameCount(double seconds);

// The exact length the frames give: frames * 1152 / 44100.
double silentMp3Duration(double seconds);

// A valid MPEG-1 Layer III stream of silence, about `seconds` long: 44.1 kHz mono 128 kbit/s
// frames whose side information and main data are all zero, which decodes as silence. With a
// tag, a 128-byte ID3v1 tag follows (genre 255: none).
std::string makeSilentMp3(double seconds, const std::optional<Id3v1Text>& tag = std::nullopt);

// Writes makeSilentMp3 to `path`, creating missing parent folders; false when it cannot.
bool writeSilentMp3(const std::filesystem::path& path, double seconds,
                    const std::optional<Id3v1Text>& tag = std::nullopt);

}  // namespace vantro::sim

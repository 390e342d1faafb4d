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

// The default format: MPEG-1 Layer III, 44.1 kHz mono, 128 kbit/s.
inline constexpr std::size_t kSilentFrameSize = 417;   // 128 kbit/s at 44.1 kHz, no padding
inline constexpr std::size_t kSamplesPerFrame = 1152;  // MPEG-1 Layer III
inline constexpr double kSilentSampleRate = 44100;
inline constexpr std::size_t kId3v1Size = 128;

// The frames of one sample rate. MPEG-1 at 128 kbit/s for 32, 44.1 and 48 kHz (1152 samples a
// frame); MPEG-2 at 64 kbit/s for 16, 22.05 and 24 kHz (576 samples a frame).
struct SilentMp3Format {
  long sampleRate;
  std::size_t frameSize;
  std::size_t samplesPerFrame;
};

// The format of `sampleRate`; throws std::invalid_argument for a rate not listed above.
SilentMp3Format silentMp3Format(long sampleRate);

// round(seconds * rate / samples per frame), at least one. Throws std::invalid_argument for a
// length that is not finite.
std::size_t silentMp3FrameCount(double seconds, long sampleRate = 44100);

// The exact length the frames give: frames * samples per frame / rate.
double silentMp3Duration(double seconds, long sampleRate = 44100);

// A valid MPEG Layer III stream of silence, about `seconds` long: mono frames of the rate's
// format whose side information and main data are all zero, which decodes as silence. With a
// tag, a 128-byte ID3v1 tag follows (genre 255: none).
std::string makeSilentMp3(double seconds, const std::optional<Id3v1Text>& tag = std::nullopt,
                          long sampleRate = 44100);

// Writes makeSilentMp3 to `path`, creating missing parent folders; false when it cannot.
bool writeSilentMp3(const std::filesystem::path& path, double seconds,
                    const std::optional<Id3v1Text>& tag = std::nullopt, long sampleRate = 44100);

}  // namespace vantro::sim

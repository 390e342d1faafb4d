// Turns 16-bit PCM into an MP3 stream with libmp3lame: constant bit rate, no ID3 tags, and an Info
// frame first that tells players the encoder's delay and padding, so the stream plays exactly the
// samples given. Bytes in, bytes out: it touches no file and keeps no state between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vantro::media {

struct Mp3Format {
  int sampleRate = 44100;
  int channels = 1;  // 1, or 2 with the samples interleaved left, right
  int kilobitsPerSecond = 128;
};

// The MP3 bytes of `samples`; nullopt when there are none, their count is not a whole number of
// frames for the channels, or the encoder refuses the format.
std::optional<std::string> encodeMp3(std::span<const std::int16_t> samples,
                                     const Mp3Format& format = {});

}  // namespace vantro::media

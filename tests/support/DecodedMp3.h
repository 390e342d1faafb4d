// Decodes an MP3 file to 16-bit samples with libmpg123, for tests that check what a stream
// sounds like: its rate, channels, length and loudness.
#pragma once

#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace vantro::media::testutil {

struct DecodedMp3 {
  long rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved

  double seconds() const {
    return rate == 0 ? 0
                     : static_cast<double>(samples.size()) / channels / static_cast<double>(rate);
  }
  // Root mean square of all samples, 0 (silence) to 32768 (full scale).
  double rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
  }
};

// Everything the decoder gets from `file` (gapless information honoured); nullopt when it cannot
// open it or finds no audio.
inline std::optional<DecodedMp3> decodeMp3(const std::filesystem::path& file) {
  static const bool ready = mpg123_init() == MPG123_OK;  // required by old versions only
  if (!ready) return std::nullopt;
  int error = MPG123_OK;
  const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &error),
                                                                        &mpg123_delete);
  if (!handle) return std::nullopt;
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_format_none(handle.get());
  for (const long rate : {32000L, 44100L, 48000L, 22050L, 24000L, 16000L}) {
    mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open(handle.get(), file.c_str()) != MPG123_OK) return std::nullopt;
  DecodedMp3 decoded;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &decoded.rate, &decoded.channels, &encoding) != MPG123_OK) {
    return std::nullopt;
  }
  std::vector<unsigned char> buffer(65536);
  for (;;) {
    std::size_t got = 0;
    const int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &got);
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
    decoded.samples.insert(decoded.samples.end(), samples, samples + got / sizeof(std::int16_t));
    if (status == MPG123_DONE) break;
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return std::nullopt;
  }
  mpg123_close(handle.get());
  if (decoded.samples.empty()) return std::nullopt;
  return decoded;
}

}  // namespace vantro::media::testutil

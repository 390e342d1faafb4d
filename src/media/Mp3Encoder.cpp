#include "media/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <vector>

namespace vantro::media {

namespace {

// Samples per channel handed to the encoder at a time.
constexpr std::size_t kChunk = 8192;

// The encoder reports to the terminal unless told otherwise; the program has no use for it.
void quiet(const char*, va_list) {}

struct LameCloser {
  void operator()(lame_global_flags* lame) const { lame_close(lame); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Lame openEncoder(const Mp3Format& format) {
  Lame lame(lame_init());
  if (!lame) return nullptr;
  lame_global_flags* flags = lame.get();
  lame_set_errorf(flags, quiet);
  lame_set_debugf(flags, quiet);
  lame_set_msgf(flags, quiet);
  lame_set_num_channels(flags, format.channels);
  lame_set_in_samplerate(flags, format.sampleRate);
  lame_set_out_samplerate(flags, format.sampleRate);
  lame_set_mode(flags, format.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_VBR(flags, vbr_off);
  lame_set_brate(flags, format.kilobitsPerSecond);
  lame_set_quality(flags, 5);
  lame_set_write_id3tag_automatic(flags, 0);
  lame_set_bWriteVbrTag(flags, 1);  // the Info frame with the delay and padding
  if (format.sampleRate <= 0 || format.kilobitsPerSecond <= 0) return nullptr;
  if (lame_init_params(flags) < 0) return nullptr;
  // The encoder settles on the nearest rates it has; anything but what was asked is refused.
  if (lame_get_out_samplerate(flags) != format.sampleRate ||
      lame_get_brate(flags) != format.kilobitsPerSecond) {
    return nullptr;
  }
  return lame;
}

// Room for what the encoder may emit for `frames` samples per channel (its documented bound).
std::size_t outputRoom(std::size_t frames) {
  return frames + frames / 4 + 7200;
}

}  // namespace

std::optional<std::string> encodeMp3(std::span<const std::int16_t> samples,
                                     const Mp3Format& format) {
  if (format.channels != 1 && format.channels != 2) return std::nullopt;
  const auto channels = static_cast<std::size_t>(format.channels);
  if (samples.empty() || samples.size() % channels != 0) return std::nullopt;
  const Lame lame = openEncoder(format);
  if (!lame) return std::nullopt;

  std::string mp3;
  std::vector<unsigned char> out(outputRoom(kChunk));
  std::vector<short> left(kChunk);
  std::vector<short> right(kChunk);
  const std::size_t frames = samples.size() / channels;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t count = std::min(kChunk, frames - done);
    for (std::size_t i = 0; i < count; ++i) {
      left[i] = samples[(done + i) * channels];
      right[i] = samples[(done + i) * channels + channels - 1];
    }
    const int written =
        lame_encode_buffer(lame.get(), left.data(), right.data(), static_cast<int>(count),
                           out.data(), static_cast<int>(out.size()));
    if (written < 0) return std::nullopt;
    mp3.append(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
    done += count;
  }
  const int flushed = lame_encode_flush(lame.get(), out.data(), static_cast<int>(out.size()));
  if (flushed < 0) return std::nullopt;
  mp3.append(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(flushed));

  // The stream began with a blank frame kept for the Info frame, which is only known now.
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), out.data(), out.size());
  if (tagSize > 0 && tagSize <= out.size() && tagSize <= mp3.size()) {
    mp3.replace(0, tagSize, reinterpret_cast<const char*>(out.data()), tagSize);
  }
  return mp3;
}

}  // namespace vantro::media

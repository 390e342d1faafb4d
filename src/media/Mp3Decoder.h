// The media layer's one way of decoding an MP3 with libmpg123. The real player plays what it
// decodes and the length reader counts what it would decode, so the two cannot disagree about a
// file: which files play at all, and how many samples they last. Internal to src/media.
//
// A file plays when at least one frame of it decodes; damage the decoder gets past (a last frame
// cut short, padding after the last frame, junk between frames, tags before and after) is
// accepted, and the length is what the decoder outputs from it. An object belongs to one thread
// at a time; separate objects may be used on separate threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace vantro::media {

class Mp3Decoder {
 public:
  // Output is interleaved signed 16-bit stereo at the file's own rate; mono is spread over both.
  static constexpr int kChannels = 2;

  // Opens `file` positioned at its start, its exact length already counted (the frame headers of
  // the whole file are read, not its audio). nullptr when it cannot be played: missing, empty
  // path, not a regular file (a FIFO does not block), unreadable, or no frame in it decodes.
  static std::unique_ptr<Mp3Decoder> open(const std::filesystem::path& file);

  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Samples per second per channel.
  long rate() const { return rate_; }
  // Samples per channel that read() gives from the start to the end; more than 0.
  std::int64_t length() const { return length_; }
  double seconds() const { return static_cast<double>(length_) / static_cast<double>(rate_); }

  // Moves to sample `sample` (per channel, clamped to 0..length); the sample reached, or -1.
  std::int64_t seek(std::int64_t sample);

  // Fills up to `frames` stereo frames; fewer only at the end of the stream (or at damage the
  // decoder cannot get past, which ends the song just the same).
  std::size_t read(std::int16_t* out, std::size_t frames);

 private:
  struct Impl;
  explicit Mp3Decoder(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  long rate_ = 0;
  std::int64_t length_ = 0;
};

}  // namespace vantro::media

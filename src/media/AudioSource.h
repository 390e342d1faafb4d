// Something that sounds through the process's audio output (AudioOutput): an MP3 player today, a
// CD player later. It hands over sound already at the output's rate and layout, so the output
// knows nothing of where the sound comes from.
#pragma once

#include <chrono>
#include <cstddef>

namespace vantro::media {

class AudioSource {
 public:
  using Clock = std::chrono::steady_clock;
  // The most frames one mixInto call asks for: one whole buffer of the output, so a source knows
  // when each of its slices is heard.
  static constexpr std::size_t kMaxFrames = 8192;

  virtual ~AudioSource() = default;

  // Runs on the audio thread while the source is attached: adds the source's next `frames`
  // frames (at most kMaxFrames; interleaved stereo at AudioOutput::kRate, full scale +-1.0, its
  // own volume applied) into `mix`. `heardAt` is when the first of them reaches the listener. It
  // must not block for longer than it takes to decode them, and must not throw (what it throws is
  // dropped, and the frames stay silent).
  virtual void mixInto(float* mix, std::size_t frames, Clock::time_point heardAt) = 0;
};

}  // namespace vantro::media

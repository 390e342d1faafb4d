// The sound of one MP3 player inside the process's audio output: decodes the loaded file on the
// audio thread, converts it to the output's rate when the file has another, applies volume and
// mute, and keeps count of what the listener has heard so far. Internal to src/media; the
// RealMediaPlayer drives it from the event loop's thread.
//
// Threads. Every member but mixInto is called on the loop's thread; mixInto runs on the audio
// thread. They share one mutex, held only for as long as one slice takes to decode.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "media/AudioSource.h"
#include "media/Mp3Decoder.h"

struct _SDL_AudioStream;

namespace vantro::media {

class Mp3Source final : public AudioSource {
 public:
  // Called on the audio thread once the last sample of the song has been heard, with the session
  // it belongs to; it may only hand the news over to another thread.
  using Ended = std::function<void(std::uint64_t session)>;

  explicit Mp3Source(Ended ended);
  ~Mp3Source() override;
  Mp3Source(const Mp3Source&) = delete;
  Mp3Source& operator=(const Mp3Source&) = delete;

  // Takes `decoder` (nullptr: nothing loaded), halted at its start; the previous decoder is
  // handed back so it can be closed outside the lock. Throws MediaRefused when the rate
  // converter cannot be made.
  std::unique_ptr<Mp3Decoder> load(std::unique_ptr<Mp3Decoder> decoder);

  // Plays from where it stands; after the end, from the start. False when the rewind failed.
  bool start();
  // Halts where the listener is now, so the next start resumes exactly there.
  void hold();
  // Halts and rewinds to the start.
  void stop();
  // Moves to `sample` (per channel, clamped to the song), playing on if it was playing; forgets
  // an end reached. False when the decoder could not seek.
  bool seek(std::int64_t sample);

  // The sample the listener hears now.
  std::int64_t heard(Clock::time_point now) const;
  // Whether the song has played to its end (until the next start, stop, seek or load).
  bool ended() const;
  // Bumped by everything that makes a pending end stale: load, stop, seek, a start after the end.
  std::uint64_t session() const;

  // Linear gain, 1 loudest.
  void setGain(float gain) { gain_.store(gain, std::memory_order_relaxed); }
  void setMute(bool mute) { mute_.store(mute, std::memory_order_relaxed); }

  void mixInto(float* mix, std::size_t frames, Clock::time_point heardAt) override;

 private:
  std::int64_t heardLocked(Clock::time_point now) const;
  bool seekLocked(std::int64_t sample);
  // Nothing handed over since output frame `start`, at `now`.
  void resetSlicesLocked(std::int64_t start, Clock::time_point now);
  // Fills `out` with up to `frames` output frames; fewer once the song has run dry.
  std::size_t produceLocked(float* out, std::size_t frames);

  const Ended onEnded_;
  std::atomic<float> gain_{1.0F};
  std::atomic<bool> mute_{false};

  mutable std::mutex mutex_;
  // Everything below is guarded by mutex_.
  std::unique_ptr<Mp3Decoder> decoder_;
  _SDL_AudioStream* converter_ = nullptr;  // only when the file's rate is not the output's
  bool playing_ = false;
  bool decoderDone_ = false;  // the decoder gave its last sample
  bool drained_ = false;      // and every sample after conversion has been handed over
  bool ended_ = false;        // and the listener has heard it
  // Output frames count from `origin_`, a sample of the file, where playback last (re)started.
  std::int64_t origin_ = 0;
  std::int64_t handedOver_ = 0;  // output frames handed over since origin_
  // The last two slices handed over, the latest first. One device buffer holds two slices and
  // the second is heard after the first, so until its time comes the first says what is heard.
  struct Slice {
    std::int64_t start = 0;       // its first output frame, counted like handedOver_
    std::int64_t frames = 0;      // its length
    Clock::time_point heardAt{};  // when its first frame reaches the listener
  };
  std::array<Slice, 2> slices_{};
  std::uint64_t session_ = 0;
  std::vector<std::int16_t> decoded_;
  std::vector<float> converted_;
};

}  // namespace vantro::media

/*
 * Turns a decoder's 16-bit samples into timed slices of float audio added to a shared mix. The
 * audio thread pulls them through mixInto and produceLocked, while the loop's thread changes the
 * play state under the same mutex. Each slice is kept with the time it will be heard, from which
 * heardLocked works out a position in the file. The end comes in three steps, decoderDone_,
 * drained_ and ended_, and session_ tells a stale end notice from a current one.
 */
#include "media/Mp3Source.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "media/AudioOutput.h"
#include "media/MediaPlayer.h"
#include "media/RoundToInteger.h"

namespace vantro::media {

namespace {

constexpr std::size_t kFloatFrameBytes = AudioOutput::kChannels * sizeof(float);
constexpr std::size_t kDecodedFrameBytes = Mp3Decoder::kChannels * sizeof(std::int16_t);
constexpr float kFullScale = 32768.0F;

}  // namespace

// Both buffers get their full size here, so they need not grow on the audio thread; mixInto caps
// `frames` to stay within them.
Mp3Source::Mp3Source(Ended ended)
    : onEnded_(std::move(ended)),
      decoded_(AudioSource::kMaxFrames * Mp3Decoder::kChannels),
      converted_(AudioSource::kMaxFrames * AudioOutput::kChannels) {}

Mp3Source::~Mp3Source() {
  if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
}

std::unique_ptr<Mp3Decoder> Mp3Source::load(std::unique_ptr<Mp3Decoder> decoder) {
  // SDL's converter rather than the decoder's own resampler: it filters properly, and the decoder
  // keeps its native rate, so lengths and seeks stay sample-exact in the file's own samples.
  SDL_AudioStream* converter = nullptr;
  if (decoder && decoder->rate() != AudioOutput::kRate) {
    converter =
        SDL_NewAudioStream(AUDIO_S16SYS, Mp3Decoder::kChannels, static_cast<int>(decoder->rate()),
                           AUDIO_F32SYS, AudioOutput::kChannels, AudioOutput::kRate);
    if (converter == nullptr) {
      throw MediaRefused(std::string("cannot convert the sample rate: ") + SDL_GetError());
    }
  }
  std::lock_guard lock(mutex_);
  std::swap(decoder_, decoder);
  if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
  converter_ = converter;
  playing_ = false;
  decoderDone_ = false;
  drained_ = false;
  ended_ = false;
  origin_ = 0;
  handedOver_ = 0;
  resetSlicesLocked(0, Clock::now());
  ++session_;
  return decoder;
}

bool Mp3Source::start() {
  std::lock_guard lock(mutex_);
  if (!decoder_) return false;
  if (ended_) {
    if (!seekLocked(0)) return false;
    ++session_;
  }
  resetSlicesLocked(handedOver_, Clock::now());
  playing_ = true;
  return true;
}

void Mp3Source::hold() {
  std::lock_guard lock(mutex_);
  if (!playing_) return;
  playing_ = false;
  if (ended_ || !decoder_) return;
  // Decoded but unheard samples are dropped: the next start goes on from what was heard.
  seekLocked(heardLocked(Clock::now()));
}

void Mp3Source::stop() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  // Rewinding a scanned file does not fail; should it, the next start resumes where it stands.
  if (decoder_) seekLocked(0);
  ended_ = false;
  ++session_;
}

bool Mp3Source::seek(std::int64_t sample) {
  std::lock_guard lock(mutex_);
  if (!decoder_) return false;
  // A song that had ended stays halted at the new position until the next start.
  if (ended_) playing_ = false;
  ++session_;
  return seekLocked(sample);
}

std::int64_t Mp3Source::heard(Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  return heardLocked(now);
}

bool Mp3Source::ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

std::uint64_t Mp3Source::session() const {
  std::lock_guard lock(mutex_);
  return session_;
}

// Works in output frames and scales to the file's rate last: with a 44100 Hz file and an output
// of, say, 48000 Hz, 4800 frames after an origin_ of 1000 give 1000 + 4800 * 44100 / 48000 = 5410.
// The caller must hold mutex_.
std::int64_t Mp3Source::heardLocked(Clock::time_point now) const {
  if (!decoder_) return 0;
  if (ended_) return decoder_->length();
  std::int64_t output = handedOver_;
  if (playing_) {
    // The start of the slice being heard plus the time it has been playing, never beyond it.
    const Slice& slice = now >= slices_[0].heardAt ? slices_[0] : slices_[1];
    const double elapsed = std::chrono::duration<double>(now - slice.heardAt).count();
    const double frames =
        std::clamp(elapsed * AudioOutput::kRate, 0.0, static_cast<double>(slice.frames));
    output = slice.start + roundToInteger<std::int64_t>(std::floor(frames));
  }
  // Output frames back to the file's samples: the conversion keeps time, not sample counts.
  const std::int64_t sample = origin_ + output * decoder_->rate() / AudioOutput::kRate;
  return std::min(sample, decoder_->length());
}

// A failed seek leaves the members set here as they were. Raising session_ is left to the callers.
bool Mp3Source::seekLocked(std::int64_t sample) {
  const std::int64_t reached = decoder_->seek(sample);
  if (reached < 0) return false;
  // The decoder's answer, not the sample asked for, becomes the origin, so positions count from
  // where decoding really resumes.
  origin_ = reached;
  handedOver_ = 0;
  resetSlicesLocked(0, Clock::now());
  decoderDone_ = false;
  drained_ = false;
  ended_ = false;
  // Samples still in the converter belong to the old position and would otherwise sound first
  // after the seek.
  if (converter_ != nullptr) SDL_AudioStreamClear(converter_);
  return true;
}

// Two equal slices without frames make heardLocked count from `start`, whichever it picks and
// however late `now` is.
void Mp3Source::resetSlicesLocked(std::int64_t start, Clock::time_point now) {
  slices_[0] = Slice{start, 0, now};
  slices_[1] = slices_[0];
}

// Without a converter, samples are scaled straight into `out`; with one, its ready output is taken
// first and the decoder is read only when there is none. mixInto takes a result below `frames` as
// the song's end, even after a converter error.
std::size_t Mp3Source::produceLocked(float* out, std::size_t frames) {
  std::size_t produced = 0;
  while (produced < frames) {
    if (converter_ == nullptr) {
      if (decoderDone_) break;
      const std::size_t wanted = frames - produced;
      const std::size_t got = decoder_->read(decoded_.data(), wanted);
      const std::size_t samples = got * Mp3Decoder::kChannels;
      float* to = out + produced * AudioOutput::kChannels;
      for (std::size_t i = 0; i < samples; ++i) {
        to[i] = static_cast<float>(decoded_[i]) / kFullScale;
      }
      produced += got;
      if (got < wanted) decoderDone_ = true;
      continue;
    }
    const int available = SDL_AudioStreamAvailable(converter_);
    if (available > 0) {
      const std::size_t bytes =
          std::min(static_cast<std::size_t>(available), (frames - produced) * kFloatFrameBytes);
      const int got = SDL_AudioStreamGet(converter_, out + produced * AudioOutput::kChannels,
                                         static_cast<int>(bytes));
      if (got <= 0) break;
      produced += static_cast<std::size_t>(got) / kFloatFrameBytes;
      continue;
    }
    if (decoderDone_) break;
    const std::size_t got = decoder_->read(decoded_.data(), AudioSource::kMaxFrames);
    if (got > 0 && SDL_AudioStreamPut(converter_, decoded_.data(),
                                      static_cast<int>(got * kDecodedFrameBytes)) != 0) {
      break;
    }
    if (got < AudioSource::kMaxFrames) {
      decoderDone_ = true;
      // Releases what the converter held back while waiting for more input; without it the song's
      // tail would be lost.
      SDL_AudioStreamFlush(converter_);
    }
  }
  return produced;
}

void Mp3Source::mixInto(float* mix, std::size_t frames, Clock::time_point heardAt) {
  frames = std::min(frames, AudioSource::kMaxFrames);
  bool justEnded = false;
  std::uint64_t endedSession = 0;
  {
    std::lock_guard lock(mutex_);
    if (!playing_ || ended_ || !decoder_) return;
    // All is handed over but perhaps not yet heard, so calls add nothing until one is due at or
    // after the last slice's end.
    if (drained_) {
      const Slice& last = slices_[0];
      // Multiplied before dividing to keep whole nanoseconds: 480 frames at a rate of 48000 would
      // be 10,000,000 ns.
      const auto lastHeard =
          last.heardAt + std::chrono::nanoseconds(last.frames * 1'000'000'000 / AudioOutput::kRate);
      if (heardAt < lastHeard) return;
      ended_ = true;
      justEnded = true;
      endedSession = session_;
    } else {
      const std::size_t produced = produceLocked(converted_.data(), frames);
      slices_[1] = slices_[0];
      slices_[0] = Slice{handedOver_, static_cast<std::int64_t>(produced), heardAt};
      handedOver_ += slices_[0].frames;
      // A song that stops exactly at a slice's edge still fills that slice; the next call then
      // gets 0 frames and marks it drained.
      if (produced < frames) drained_ = true;
      // Muted audio has been decoded and counted above all the same, so the position runs on in
      // silence.
      if (!mute_.load(std::memory_order_relaxed)) {
        const float gain = gain_.load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < produced * AudioOutput::kChannels; ++i) {
          mix[i] += converted_[i] * gain;
        }
      }
    }
  }
  // Called after the lock is released: a callback that asked this source for its state would
  // otherwise block on the mutex.
  if (justEnded) onEnded_(endedSession);
}

}  // namespace vantro::media

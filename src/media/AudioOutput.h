// The process's one audio output: an SDL device at 44.1 kHz stereo 16-bit that mixes every
// attached source (each media player, later the CD player), so all of them sound at once on any
// driver, the dummy one included. When no audio device can be opened it falls back to SDL's dummy
// driver, which keeps real-time pace in silence; so does a device that can no longer be opened
// later on. A device lost while it plays is left to SDL, which goes on pulling the sound at
// real-time pace without playing it.
//
// The device opens when the first source attaches and pauses when the last one leaves; it is
// closed after a short idle, because SDL keeps a paused device's thread writing silence and an
// idle program must use no CPU. A thread of the output's own closes it (it sleeps otherwise), so
// the release does not hang on any event loop staying alive. Sources are mixed on SDL's audio
// thread; attach and detach wait at most for the buffer being mixed.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "media/AudioSource.h"

namespace vantro::media {

class AudioOutput {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  // A short pause keeps the open device; a longer idle gives it back.
  static constexpr std::chrono::milliseconds kReleaseAfter{500};
  static constexpr double kReleaseAfterSeconds = static_cast<double>(kReleaseAfter.count()) / 1e3;

  // The output of this process, made (and SDL audio started) on first use.
  static AudioOutput& process();

  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The SDL audio driver in use ("dummy" on a machine without sound), or "" when SDL audio could
  // not start at all.
  std::string driver() const;

  // Starts mixing `source` in, opening or resuming the device as needed. Throws MediaRefused when
  // no audio output can be opened.
  void attach(AudioSource& source);
  // Stops mixing `source` (no-op when it is not attached); once this returns the audio thread no
  // longer touches it. When it was the last one, the device pauses at once and is closed after
  // kReleaseAfterSeconds unless a source attaches in the meantime.
  void detach(AudioSource& source);

  // Whether a device is open (playing or paused); for tests and benchmarks.
  bool deviceOpen() const;

  // Sees every mixed slice (interleaved stereo, full scale +-1.0, before clamping) on the audio
  // thread, so tests can check what the sources deliver; an empty function removes it.
  using Tap = std::function<void(const float* mix, std::size_t frames)>;
  void setTap(Tap tap);

 private:
  using Clock = AudioSource::Clock;

  AudioOutput();
  // The release thread: closes the device once the idle deadline has passed.
  void releaseWhenIdle();
  void render(unsigned char* stream, int length);
  static void callback(void* userdata, unsigned char* stream, int length);

  // Taken by attach, detach and the release thread (never by the audio thread), before
  // sourcesMutex_.
  mutable std::mutex controlMutex_;
  unsigned int device_ = 0;                     // SDL_AudioDeviceID; 0 while none is open
  std::optional<Clock::time_point> releaseAt_;  // set while idle with the device open
  std::condition_variable releaseWake_;
  std::thread releaser_;  // started at the first idle; lives as long as the process

  // Held by the audio thread while it mixes.
  std::mutex sourcesMutex_;
  std::vector<AudioSource*> sources_;
  Tap tap_;
  // Used only by the audio thread of the open device.
  std::array<float, AudioSource::kMaxFrames * kChannels> mix_{};
};

}  // namespace vantro::media

#include "media/AudioOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "media/MediaPlayer.h"
#include "media/RoundToInteger.h"

namespace vantro::media {

namespace {

// About 186 ms. Each buffer wakes the audio thread, and a wake-up costs about as much as decoding
// the buffer does (on a virtual machine more): a long buffer keeps playback near the cost of the
// decoder alone. A jukebox needs no lower latency: pause stops the next buffer at once, volume and
// mute act within one.
constexpr Uint16 kBufferFrames = AudioSource::kMaxFrames;
constexpr std::size_t kFrameBytes = AudioOutput::kChannels * sizeof(std::int16_t);
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// A mixed sample as 16 bits, rounded half away from zero. It is clamped to full scale first (NaN
// to the bottom), so the conversion can never leave the 16-bit range; this runs for every sample,
// so it stays a few instructions.
std::int16_t toPcm16(float sample) {
  const float clamped = sample >= -1.0F ? (sample <= 1.0F ? sample : 1.0F) : -1.0F;
  const float scaled = clamped * 32767.0F;
  return static_cast<std::int16_t>(scaled + (scaled >= 0.0F ? 0.5F : -0.5F));
}

SDL_AudioSpec wantedSpec() {
  SDL_AudioSpec want{};
  want.freq = AudioOutput::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = AudioOutput::kChannels;
  want.samples = kBufferFrames;
  return want;
}

bool canOpenDevice() {
  const SDL_AudioSpec want = wantedSpec();
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) return false;
  SDL_CloseAudioDevice(id);
  return true;
}

// Sound libraries probing for a device that is not there print their complaints to stderr;
// those are no concern of the person at the terminal, who gets the silent fallback anyway.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

struct AudioSystem {
  bool ready = false;
  std::string error;
};

// SDL audio starts once per process (a function-local static is initialised thread-safely). A
// driver that starts but cannot open a device counts as no sound at all, so playback falls back
// to the dummy driver.
const AudioSystem& audioSystem() {
  static const AudioSystem system = [] {
    AudioSystem result;
    // Audio pulls in SDL's event subsystem, which would otherwise take over SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    {
      QuietStderr quiet;
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (canOpenDevice()) {
          result.ready = true;
          return result;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && canOpenDevice()) {
      result.ready = true;
    } else {
      result.error = SDL_GetError();
    }
    return result;
  }();
  return system;
}

// Opens the output on SDL's dummy driver, restarting SDL audio on it: for a device that went away
// after start-up, so playback goes on in silence at real-time pace. 0 when even that fails or
// the dummy driver is the one that failed. Only while no device of the output is open.
SDL_AudioDeviceID openOnDummyDriver(const SDL_AudioSpec& want) {
  const char* current = SDL_GetCurrentAudioDriver();
  if (current != nullptr && std::string_view(current) == "dummy") return 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

}  // namespace

AudioOutput& AudioOutput::process() {
  // Never destroyed: the audio thread may still be running as the process exits.
  static AudioOutput* const output = new AudioOutput();
  return *output;
}

AudioOutput::AudioOutput() {
  audioSystem();
}

std::string AudioOutput::driver() const {
  if (!audioSystem().ready) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

void AudioOutput::attach(AudioSource& source) {
  std::lock_guard control(controlMutex_);
  releaseAt_.reset();
  if (device_ == 0) {
    const AudioSystem& system = audioSystem();
    if (!system.ready) throw MediaRefused("no audio output: " + system.error);
    SDL_AudioSpec want = wantedSpec();
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) device_ = openOnDummyDriver(want);
    if (device_ == 0) throw MediaRefused(std::string("cannot open audio: ") + SDL_GetError());
  }
  {
    std::lock_guard lock(sourcesMutex_);
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
      sources_.push_back(&source);
    }
  }
  SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::detach(AudioSource& source) {
  std::lock_guard control(controlMutex_);
  {
    // Waits for the slice being mixed, so the source is no longer touched afterwards.
    std::lock_guard lock(sourcesMutex_);
    const auto found = std::find(sources_.begin(), sources_.end(), &source);
    if (found == sources_.end()) return;
    sources_.erase(found);
    if (!sources_.empty()) return;
  }
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 1);
  releaseAt_ = Clock::now() + kReleaseAfter;
  if (!releaser_.joinable()) releaser_ = std::thread([this] { releaseWhenIdle(); });
  releaseWake_.notify_one();
}

void AudioOutput::releaseWhenIdle() {
  std::unique_lock control(controlMutex_);
  for (;;) {
    if (!releaseAt_) {
      releaseWake_.wait(control);
    } else if (Clock::now() < *releaseAt_) {
      releaseWake_.wait_until(control, *releaseAt_);
    } else {
      releaseAt_.reset();
      if (device_ != 0) {
        // Joins SDL's audio thread, which sleeps at most one buffer.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
      }
    }
  }
}

void AudioOutput::setTap(Tap tap) {
  std::lock_guard lock(sourcesMutex_);
  tap_ = std::move(tap);
}

bool AudioOutput::deviceOpen() const {
  std::lock_guard control(controlMutex_);
  return device_ != 0;
}

void AudioOutput::callback(void* userdata, unsigned char* stream, int length) {
  static_cast<AudioOutput*>(userdata)->render(stream, length);
}

void AudioOutput::render(unsigned char* stream, int length) {
  const std::size_t frames = length > 0 ? static_cast<std::size_t>(length) / kFrameBytes : 0;
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const AudioSource::Clock::time_point now = AudioSource::Clock::now();
  for (std::size_t done = 0; done < frames;) {
    const std::size_t slice = std::min(AudioSource::kMaxFrames, frames - done);
    const auto heardAt = now + std::chrono::nanoseconds(static_cast<std::int64_t>(done) *
                                                        kNanosecondsPerSecond / kRate);
    std::fill(mix_.begin(), mix_.end(), 0.0F);
    {
      std::lock_guard lock(sourcesMutex_);
      for (AudioSource* source : sources_) {
        try {
          source->mixInto(mix_.data(), slice, heardAt);
        } catch (...) {
          // Nothing may leave the audio thread; the source is silent for this slice.
        }
      }
      if (tap_) tap_(mix_.data(), slice);
    }
    for (std::size_t i = 0; i < slice * kChannels; ++i) {
      out[done * kChannels + i] = toPcm16(mix_[i]);
    }
    done += slice;
  }
  // A stray odd byte count stays silent.
  const std::size_t used = frames * kFrameBytes;
  if (length > 0 && static_cast<std::size_t>(length) > used) {
    std::memset(stream + used, 0, static_cast<std::size_t>(length) - used);
  }
}

}  // namespace vantro::media

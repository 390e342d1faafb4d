#include "media/RealMediaPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "media/Mp3Length.h"

namespace vantro::media {

namespace {

using Clock = std::chrono::steady_clock;

// Every file is decoded to interleaved 16-bit stereo; mono files are spread over both channels.
constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = kChannels * sizeof(std::int16_t);
// A short pause resumes on the open device; a longer one gives the device back.
constexpr double kReleaseAfterSeconds = 0.5;

struct AudioSystem {
  bool ready = false;
  std::string error;
};

bool canOpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 2048;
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

// SDL audio starts once per process (a function-local static is initialised thread-safely). A
// driver that starts but cannot open a device counts as no sound at all, so playback falls back
// to the dummy driver, which consumes samples at real-time pace.
const AudioSystem& audioSystem() {
  static const AudioSystem system = [] {
    AudioSystem result;
    mpg123_init();  // a no-op on current libmpg123, required by old versions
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

class Decoder {
 public:
  Decoder() = default;
  ~Decoder() {
    if (handle_ != nullptr) mpg123_delete(handle_);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Opens `path` decoding to 16-bit stereo at the file's own rate; false when it cannot.
  bool open(const std::string& path) {
    int error = MPG123_OK;
    handle_ = mpg123_new(nullptr, &error);
    if (handle_ == nullptr) return false;
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i) {
      mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(handle_, path.c_str()) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
      return false;
    }
    // Pin the format so a stream that changes rate midway cannot change what the device gets.
    mpg123_format_none(handle_);
    if (mpg123_format(handle_, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
      return false;
    }
    // A full scan makes seeking sample-exact and fast.
    if (mpg123_scan(handle_) != MPG123_OK) return false;
    rate_ = rate;
    const auto length = mpg123_length(handle_);
    length_ = length >= 0 ? static_cast<std::int64_t>(length) : -1;
    return true;
  }

  long rate() const { return rate_; }
  // Samples per channel; -1 when unknown.
  std::int64_t length() const { return length_; }

  // Moves to sample `sample` (per channel); the sample reached, or -1 when it failed.
  std::int64_t seek(std::int64_t sample) {
    if (length_ >= 0) sample = std::min(sample, length_);
    const auto reached =
        mpg123_seek(handle_, static_cast<off_t>(std::max<std::int64_t>(0, sample)), SEEK_SET);
    return reached >= 0 ? static_cast<std::int64_t>(reached) : -1;
  }

  // Fills up to `frames` stereo frames; fewer only at the end of the stream (or at an error the
  // decoder cannot resync from, which ends the song just the same).
  std::size_t read(std::int16_t* out, std::size_t frames) {
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const std::size_t wanted = frames * kFrameBytes;
    std::size_t have = 0;
    int fruitless = 0;
    while (have < wanted) {
      std::size_t done = 0;
      const int result = mpg123_read(handle_, bytes + have, wanted - have, &done);
      have += done;
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
      // A stream that keeps answering OK without output is over; bounded so it cannot spin.
      if (done == 0 && ++fruitless > 8) break;
    }
    return have / kFrameBytes;
  }

 private:
  mpg123_handle* handle_ = nullptr;
  long rate_ = 0;
  std::int64_t length_ = -1;
};

}  // namespace

struct RealMediaPlayer::Shared {
  Shared(platform::EventLoop& loopIn, RealMediaPlayer* ownerIn, std::weak_ptr<int> aliveIn)
      : loop(loopIn), owner(ownerIn), alive(std::move(aliveIn)) {}

  static void SDLCALL callback(void* userdata, Uint8* stream, int length) {
    static_cast<Shared*>(userdata)->fill(stream, length);
  }

  void fill(Uint8* stream, int length);

  // The sample the listener hears now: the start of the last buffer handed over plus the time it
  // has been playing, never beyond that buffer.
  std::int64_t heardLocked(Clock::time_point now) const {
    if (!playing) return next;
    const double elapsed = std::chrono::duration<double>(now - bufferTime).count();
    const auto played = static_cast<std::int64_t>(elapsed * static_cast<double>(rate));
    return bufferStart + std::clamp<std::int64_t>(played, 0, bufferFrames);
  }

  // Seeks and forgets any end reached; the caller holds the mutex. False when the seek failed.
  bool seekLocked(std::int64_t sample) {
    const std::int64_t reached = decoder->seek(sample);
    if (reached < 0) return false;
    next = reached;
    bufferStart = reached;
    bufferFrames = 0;
    bufferTime = Clock::now();
    drained = false;
    ended = false;
    ++session;
    return true;
  }

  platform::EventLoop& loop;
  RealMediaPlayer* const owner;
  const std::weak_ptr<int> alive;

  std::atomic<float> gain{1.0F};
  std::atomic<bool> mute{false};

  std::mutex mutex;
  // Guarded by `mutex`.
  std::unique_ptr<Decoder> decoder;
  long rate = 0;
  bool playing = false;
  bool drained = false;   // the decoder ran dry; its last samples are in the device
  bool ended = false;     // those last samples have played too
  std::int64_t next = 0;  // the sample the decoder hands out next
  std::int64_t bufferStart = 0;
  std::int64_t bufferFrames = 0;
  Clock::time_point bufferTime{};
  // Bumped by whatever makes a pending end-of-song event stale (load, Play from the start, Stop,
  // seek).
  unsigned long long session = 0;
};

void RealMediaPlayer::Shared::fill(Uint8* stream, int length) {
  const std::size_t bytes = length > 0 ? static_cast<std::size_t>(length) : 0;
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  std::size_t frames = 0;
  bool justEnded = false;
  unsigned long long endedSession = 0;
  {
    std::lock_guard lock(mutex);
    if (playing && !ended && decoder) {
      if (drained) {
        // The buffer holding the song's last samples was handed over one buffer ago.
        ended = true;
        justEnded = true;
        endedSession = session;
      } else {
        frames = decoder->read(samples, bytes / kFrameBytes);
        bufferStart = next;
        bufferFrames = static_cast<std::int64_t>(frames);
        bufferTime = Clock::now();
        next += bufferFrames;
        if (frames < bytes / kFrameBytes) drained = true;
      }
    }
  }

  const std::size_t used = mute.load(std::memory_order_relaxed) ? 0 : frames * kFrameBytes;
  std::memset(stream + used, 0, bytes - used);
  const float g = gain.load(std::memory_order_relaxed);
  if (g < 1.0F) {
    for (std::size_t i = 0; i < used / sizeof(std::int16_t); ++i) {
      samples[i] = static_cast<std::int16_t>(std::lrint(static_cast<float>(samples[i]) * g));
    }
  }

  if (justEnded) {
    loop.postFromAnyThread([alive = alive, owner = owner, endedSession] {
      if (alive.expired()) return;
      owner->onSongEnded(endedSession);
    });
  }
}

RealMediaPlayer::RealMediaPlayer(platform::EventLoop& loop)
    : loop_(loop), shared_(std::make_unique<Shared>(loop, this, alive_)) {
  audioSystem();
}

RealMediaPlayer::~RealMediaPlayer() {
  // Closing joins SDL's audio thread, so the callback never runs on a dying player.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

std::string RealMediaPlayer::audioDriver() {
  if (!audioSystem().ready) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

void RealMediaPlayer::setFileName(const std::string& path) {
  if (path.empty()) {
    closeFile();
    return;
  }
  const std::optional<double> length = readMp3Duration(path);
  if (!length) throw MediaRefused("cannot play " + path);
  auto decoder = std::make_unique<Decoder>();
  if (!decoder->open(path)) throw MediaRefused("cannot decode " + path);
  const long rate = decoder->rate();

  pauseDevice();
  {
    std::lock_guard lock(shared_->mutex);
    std::swap(shared_->decoder, decoder);  // the old decoder goes when this function returns
    shared_->rate = rate;
    shared_->playing = false;
    shared_->next = 0;
    shared_->drained = false;
    shared_->ended = false;
    ++shared_->session;
  }
  path_ = path;
  duration_ = *length;
  rate_ = rate;
  state_ = State::Stopped;
}

void RealMediaPlayer::closeFile() {
  pauseDevice();
  std::unique_ptr<Decoder> old;  // closed once the audio thread can no longer reach it
  {
    std::lock_guard lock(shared_->mutex);
    std::swap(shared_->decoder, old);
    shared_->playing = false;
    shared_->next = 0;
    shared_->drained = false;
    shared_->ended = false;
    ++shared_->session;
  }
  path_.clear();
  duration_ = -1;
  state_ = State::Stopped;
}

void RealMediaPlayer::Play() {
  if (duration_ < 0) throw MediaRefused("nothing loaded");
  bool ended = false;
  {
    std::lock_guard lock(shared_->mutex);
    ended = shared_->ended;
  }
  if (state_ == State::Playing && !ended) return;
  ensureDevice();
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->ended && !shared_->seekLocked(0)) {
      throw MediaRefused("cannot rewind " + path_);
    }
    shared_->bufferStart = shared_->next;
    shared_->bufferFrames = 0;
    shared_->bufferTime = Clock::now();
    shared_->playing = true;
  }
  SDL_PauseAudioDevice(device_, 0);
  state_ = State::Playing;
  ++plays_;
}

void RealMediaPlayer::Pause() {
  if (state_ != State::Playing) return;
  pauseDevice();
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->ended) {
      // Resume exactly where the listener stopped hearing, not after the buffer already decoded.
      const std::int64_t heard = shared_->heardLocked(Clock::now());
      if (heard != shared_->next) {
        const std::int64_t reached = shared_->decoder->seek(heard);
        if (reached >= 0) {
          shared_->next = reached;
          shared_->drained = false;
        }
      }
    }
    shared_->playing = false;
  }
  state_ = State::Paused;
}

void RealMediaPlayer::Stop() {
  if (duration_ < 0) return;
  pauseDevice();
  {
    std::lock_guard lock(shared_->mutex);
    shared_->playing = false;
    // Rewinding a scanned file does not fail; should it, the next Play resumes where it stands.
    shared_->seekLocked(0);
    shared_->ended = false;
    ++shared_->session;
  }
  state_ = State::Stopped;
}

double RealMediaPlayer::Duration() const {
  return duration_;
}

double RealMediaPlayer::CurrentPosition() const {
  if (duration_ < 0) return -1;
  std::lock_guard lock(shared_->mutex);
  if (shared_->ended) return duration_;
  const auto heard = static_cast<double>(shared_->heardLocked(Clock::now()));
  return std::min(heard / static_cast<double>(rate_), duration_);
}

void RealMediaPlayer::setCurrentPosition(double seconds) {
  if (duration_ < 0) throw MediaRefused("nothing loaded");
  if (!(seconds >= 0 && seconds <= duration_)) throw MediaRefused("position outside the song");
  const auto sample = std::llround(seconds * static_cast<double>(rate_));
  bool wasEnded = false;
  {
    std::lock_guard lock(shared_->mutex);
    wasEnded = shared_->ended;
    if (!shared_->seekLocked(sample)) throw MediaRefused("cannot seek in " + path_);
    // A song that had ended stays halted at the new position until the next Play.
    if (wasEnded) shared_->playing = false;
  }
  if (wasEnded) {
    pauseDevice();
    state_ = State::Stopped;
  }
}

void RealMediaPlayer::setVolume(int volume) {
  if (volume < kQuietest || volume > kLoudest) {
    throw MediaRefused("volume out of range: " + std::to_string(volume));
  }
  volume_ = volume;
  shared_->gain.store(static_cast<float>(std::pow(10.0, volume / 2000.0)));
}

void RealMediaPlayer::setMute(bool mute) {
  mute_ = mute;
  shared_->mute.store(mute);
}

void RealMediaPlayer::ensureDevice() {
  if (device_ != 0 && deviceRate_ == rate_) return;
  const AudioSystem& system = audioSystem();
  if (!system.ready) throw MediaRefused("no audio output: " + system.error);
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(rate_);
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  // About 46 ms at 44.1 kHz: few wake-ups, and volume, mute and pause still act promptly.
  want.samples = rate_ >= 32000 ? 2048 : 1024;
  want.callback = &Shared::callback;
  want.userdata = shared_.get();
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) throw MediaRefused(std::string("cannot open audio: ") + SDL_GetError());
  deviceRate_ = rate_;
}

void RealMediaPlayer::pauseDevice() {
  if (device_ == 0) return;
  // Returns once the callback has finished, and SDL stops calling it.
  SDL_PauseAudioDevice(device_, 1);
  loop_.postDelayed(kReleaseAfterSeconds,
                    [alive = std::weak_ptr<int>(alive_), this, plays = plays_] {
                      if (!alive.expired()) releaseDevice(plays);
                    });
}

void RealMediaPlayer::releaseDevice(unsigned long long plays) {
  if (plays != plays_ || state_ == State::Playing || device_ == 0) return;
  // Joins SDL's audio thread, which sleeps at most one buffer.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void RealMediaPlayer::onSongEnded(unsigned long long session) {
  {
    std::lock_guard lock(shared_->mutex);
    if (session != shared_->session || !shared_->ended) return;
    shared_->playing = false;
  }
  pauseDevice();
  state_ = State::Stopped;
  // A copy: the handler may load, replace the handler, or destroy this player.
  const Notify notify = DVDNotify;
  if (notify) notify(kNotifyComplete, 0, 0);
}

}  // namespace vantro::media

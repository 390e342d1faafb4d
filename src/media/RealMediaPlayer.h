// The media player that makes sound: libmpg123 decodes on SDL's audio thread and SDL plays the
// samples, on SDL's "dummy" driver (which keeps real-time pace in silence) when no audio device can
// be opened. Its public members belong to the event loop's thread; the audio thread only decodes,
// counts samples and hands the end of a song back to the loop. It must never block the loop for
// longer than one audio buffer, spin or hold the device while idle, or raise events on the audio
// thread.
#pragma once

#include <memory>
#include <string>

#include "media/MediaPlayer.h"
#include "platform/EventLoop.h"

namespace vantro::media {

class RealMediaPlayer final : public MediaPlayer {
 public:
  explicit RealMediaPlayer(platform::EventLoop& loop);
  ~RealMediaPlayer() override;
  RealMediaPlayer(const RealMediaPlayer&) = delete;
  RealMediaPlayer& operator=(const RealMediaPlayer&) = delete;

  void setFileName(const std::string& path) override;
  std::string FileName() const override { return path_; }

  void Play() override;
  void Pause() override;
  void Stop() override;

  double Duration() const override;
  double CurrentPosition() const override;
  void setCurrentPosition(double seconds) override;

  void setVolume(int volume) override;
  int Volume() const override { return volume_; }
  void setMute(bool mute) override;
  bool Mute() const override { return mute_; }

  // The SDL audio driver the process plays through ("dummy" on a machine without sound), or ""
  // when SDL audio could not start at all.
  static std::string audioDriver();

 private:
  struct Shared;  // what the audio thread sees
  enum class State { Stopped, Paused, Playing };

  void closeFile();
  void ensureDevice();
  // Pauses the device at once and closes it once the player has stayed idle for a moment: SDL
  // keeps a paused device's thread writing silence, and the dummy driver has one device only.
  void pauseDevice();
  void releaseDevice(unsigned long long plays);
  void onSongEnded(unsigned long long session);

  platform::EventLoop& loop_;
  // Posted work holds a weak reference; it expires when the player does. Made before shared_,
  // which keeps a copy.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::unique_ptr<Shared> shared_;

  std::string path_;
  double duration_ = -1;
  State state_ = State::Stopped;
  int volume_ = kLoudest;
  bool mute_ = false;
  long rate_ = 0;            // of the loaded file's decoded samples
  unsigned int device_ = 0;  // SDL_AudioDeviceID; 0 while none is open
  long deviceRate_ = 0;
  unsigned long long plays_ = 0;  // Play calls so far; a pending release of an older idle is void
};

}  // namespace vantro::media

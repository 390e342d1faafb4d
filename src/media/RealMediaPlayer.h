// The media player that makes sound: libmpg123 decodes (Mp3Decoder) on the audio thread, and the
// process's one audio output (AudioOutput) mixes this player with every other source, so several
// players sound at once, on SDL's dummy driver too. Its public members belong to the event loop's
// thread; the audio thread only decodes, counts samples and hands the end of a song back to the
// loop. It never blocks the loop for longer than one audio buffer, and raises nothing on the
// audio thread.
#pragma once

#include <memory>
#include <string>

#include "media/MediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::media {

class Mp3Source;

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

  double Duration() const override { return duration_; }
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
  enum class State { Stopped, Paused, Playing };

  bool loaded() const { return duration_ >= 0; }
  void requireLoaded(const char* what) const;
  void closeFile();
  // Takes the player out of the audio output; the source is no longer touched by the audio
  // thread once this returns.
  void leaveOutput();
  void onSongEnded(std::uint64_t session);

  platform::EventLoop& loop_;
  // The ends the audio thread reports; cancelled with the player, so none reaches it after.
  platform::OwnedWork work_{loop_};
  std::unique_ptr<Mp3Source> source_;

  std::string path_;
  double duration_ = -1;
  long rate_ = 0;  // of the loaded file
  State state_ = State::Stopped;
  int volume_ = kLoudest;
  bool mute_ = false;
};

}  // namespace vantro::media

// The jukebox's player as the status line sees it: every call passes on unchanged, and the
// watcher hears when playback starts or stops, so the position display ticks only while a song
// plays.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "media/MediaPlayer.h"

namespace vantro::app::terminal {

class WatchedPlayer final : public media::MediaPlayer {
 public:
  WatchedPlayer(std::unique_ptr<media::MediaPlayer> inner, std::function<void()> changed);

  // True from a Play the player took until a Pause, Stop, load or the song's end.
  bool playing() const { return playing_; }

  void setFileName(const std::string& path) override;
  std::string FileName() const override { return inner_->FileName(); }
  void Play() override;
  void Pause() override;
  void Stop() override;
  double Duration() const override { return inner_->Duration(); }
  double CurrentPosition() const override { return inner_->CurrentPosition(); }
  void setCurrentPosition(double seconds) override;
  void setVolume(int volume) override { inner_->setVolume(volume); }
  int Volume() const override { return inner_->Volume(); }
  void setMute(bool mute) override { inner_->setMute(mute); }
  bool Mute() const override { return inner_->Mute(); }

 private:
  void set(bool playing);

  std::unique_ptr<media::MediaPlayer> inner_;
  std::function<void()> changed_;
  bool playing_ = false;
};

}  // namespace vantro::app::terminal

// A player in front of another: every call passes on unchanged, and after the inner player took
// a call a hook hears of it, so a front end can follow what the jukebox does with its player
// without a second copy of the whole interface. Refusals reach the caller unchanged, after the
// hook for a refused load. A song's end is heard before the notify event is passed on, since its
// handler may load another song or destroy the player.
#pragma once

#include <memory>
#include <string>

#include "media/MediaPlayer.h"

namespace vantro::media {

class ForwardingPlayer : public MediaPlayer {
 public:
  explicit ForwardingPlayer(std::unique_ptr<MediaPlayer> inner);

  void setFileName(const std::string& path) final;
  std::string FileName() const final { return inner_->FileName(); }
  void Play() final;
  void Pause() final;
  void Stop() final;
  double Duration() const final { return inner_->Duration(); }
  double CurrentPosition() const final { return inner_->CurrentPosition(); }
  void setCurrentPosition(double seconds) final;
  void setVolume(int volume) final;
  int Volume() const final { return inner_->Volume(); }
  void setMute(bool mute) final;
  bool Mute() const final { return inner_->Mute(); }

 protected:
  virtual void loaded() {}
  // Nothing is loaded after a refused load, so the path is handed over.
  virtual void refused(const std::string& /*path*/) {}
  virtual void played() {}
  virtual void paused() {}
  virtual void stopped() {}
  virtual void moved() {}
  virtual void volumeSet() {}
  virtual void muteSet() {}
  virtual void ended() {}

 private:
  std::unique_ptr<MediaPlayer> inner_;
};

}  // namespace vantro::media

// A media player that tells what it does: each load, play, pause and stop that the player took
// is reported as an event line ("play \"PATH\""), so a transcript shows what the jukebox played.
// A refused load is reported too ("refuse \"PATH\""; nothing is loaded after it), since it stops
// whatever played. It only passes calls on; refusals reach the caller unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "media/MediaPlayer.h"

namespace vantro::app {

class ObservedMediaPlayer final : public media::MediaPlayer {
 public:
  ObservedMediaPlayer(std::unique_ptr<media::MediaPlayer> inner,
                      std::function<void(const std::string&)> event);

  void setFileName(const std::string& path) override;
  std::string FileName() const override { return inner_->FileName(); }
  void Play() override;
  void Pause() override;
  void Stop() override;
  double Duration() const override { return inner_->Duration(); }
  double CurrentPosition() const override { return inner_->CurrentPosition(); }
  void setCurrentPosition(double seconds) override;
  void setVolume(int volume) override;
  int Volume() const override { return inner_->Volume(); }
  void setMute(bool mute) override;
  bool Mute() const override { return inner_->Mute(); }

 private:
  void tell(const std::string& what);

  std::unique_ptr<media::MediaPlayer> inner_;
  std::function<void(const std::string&)> event_;
};

}  // namespace vantro::app

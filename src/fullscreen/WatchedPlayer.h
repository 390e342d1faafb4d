// The jukebox's player as the status line sees it: every call passes on unchanged, and the
// watcher hears when playback starts or stops, so the position display ticks only while a song
// plays.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "media/ForwardingPlayer.h"

namespace vantro::fullscreen {

class WatchedPlayer final : public media::ForwardingPlayer {
 public:
  WatchedPlayer(std::unique_ptr<media::MediaPlayer> inner, std::function<void()> changed);

  // True from a Play the player took until a Pause, Stop, load or the song's end.
  bool playing() const { return playing_; }

 private:
  void loaded() override { set(false); }
  void refused(const std::string&) override { set(false); }
  void played() override { set(true); }
  void paused() override { set(false); }
  void stopped() override { set(false); }
  void moved() override { tell(); }
  void ended() override { set(false); }

  void set(bool playing);
  void tell();

  std::function<void()> changed_;
  bool playing_ = false;
};

}  // namespace vantro::fullscreen

// A media player that tells what it does: each load, play, pause and stop that the player took
// is reported as an event line ("play \"PATH\""), so a transcript shows what the jukebox played.
// A refused load is reported too ("refuse \"PATH\""; nothing is loaded after it), since it stops
// whatever played. It only passes calls on; refusals reach the caller unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "media/ForwardingPlayer.h"

namespace vantro::program {

class ObservedMediaPlayer final : public media::ForwardingPlayer {
 public:
  ObservedMediaPlayer(std::unique_ptr<media::MediaPlayer> inner,
                      std::function<void(const std::string&)> event);

 private:
  void loaded() override { tell("load"); }
  void refused(const std::string& path) override;
  void played() override { tell("play"); }
  void paused() override { tell("pause"); }
  void stopped() override { tell("stop"); }
  void volumeSet() override;
  void muteSet() override;

  void tell(const std::string& what);
  void say(const std::string& line);

  std::function<void(const std::string&)> event_;
};

}  // namespace vantro::program

#include "fullscreen/WatchedPlayer.h"

namespace vantro::fullscreen {

WatchedPlayer::WatchedPlayer(std::unique_ptr<media::MediaPlayer> inner,
                             std::function<void()> changed)
    : ForwardingPlayer(std::move(inner)), changed_(std::move(changed)) {}

void WatchedPlayer::set(bool playing) {
  playing_ = playing;
  tell();
}

void WatchedPlayer::tell() {
  if (changed_) changed_();
}

}  // namespace vantro::fullscreen

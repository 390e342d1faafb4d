#include "mpris/TrackedPlayer.h"

namespace vantro::mpris {

TrackedPlayer::TrackedPlayer(std::unique_ptr<media::MediaPlayer> inner)
    : ForwardingPlayer(std::move(inner)) {}

void TrackedPlayer::tell(PlayerChange change) {
  if (const std::shared_ptr<Listener> listener = listener_.lock()) (*listener)(change);
}

void TrackedPlayer::set(Playback playback) {
  playback_ = playback;
  tell(PlayerChange::State);
}

// A refused load closes what played before, so it counts as a load too.
void TrackedPlayer::load() {
  ++loads_;
  set(Playback::Stopped);
}

// Pausing what does not play changes nothing.
void TrackedPlayer::paused() {
  set(playback_ == Playback::Playing ? Playback::Paused : playback_);
}

}  // namespace vantro::mpris

#include "app/mpris/TrackedPlayer.h"

namespace vantro::app::mpris {

TrackedPlayer::TrackedPlayer(std::unique_ptr<media::MediaPlayer> inner) : inner_(std::move(inner)) {
  inner_->DVDNotify = [this](int code, int parameter1, int parameter2) {
    if (code == media::kNotifyComplete) {
      playback_ = Playback::Stopped;
      tell(PlayerChange::State);
    }
    // Last: the handler may load another song or destroy this player.
    if (DVDNotify) DVDNotify(code, parameter1, parameter2);
  };
}

void TrackedPlayer::tell(PlayerChange change) {
  if (const std::shared_ptr<Listener> listener = listener_.lock()) (*listener)(change);
}

void TrackedPlayer::setFileName(const std::string& path) {
  try {
    inner_->setFileName(path);
  } catch (const media::MediaRefused&) {
    // A refused load closes what played before.
    playback_ = Playback::Stopped;
    ++loads_;
    tell(PlayerChange::State);
    throw;
  }
  playback_ = Playback::Stopped;
  ++loads_;
  tell(PlayerChange::State);
}

void TrackedPlayer::Play() {
  inner_->Play();
  playback_ = Playback::Playing;
  tell(PlayerChange::State);
}

void TrackedPlayer::Pause() {
  inner_->Pause();
  // Pausing what does not play changes nothing.
  if (playback_ == Playback::Playing) playback_ = Playback::Paused;
  tell(PlayerChange::State);
}

void TrackedPlayer::Stop() {
  inner_->Stop();
  playback_ = Playback::Stopped;
  tell(PlayerChange::State);
}

void TrackedPlayer::setCurrentPosition(double seconds) {
  inner_->setCurrentPosition(seconds);
  tell(PlayerChange::Seeked);
}

void TrackedPlayer::setVolume(int volume) {
  inner_->setVolume(volume);
  tell(PlayerChange::State);
}

void TrackedPlayer::setMute(bool mute) {
  inner_->setMute(mute);
  tell(PlayerChange::State);
}

}  // namespace vantro::app::mpris

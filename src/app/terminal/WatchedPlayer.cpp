#include "app/terminal/WatchedPlayer.h"

namespace vantro::app::terminal {

WatchedPlayer::WatchedPlayer(std::unique_ptr<media::MediaPlayer> inner,
                             std::function<void()> changed)
    : inner_(std::move(inner)), changed_(std::move(changed)) {
  inner_->DVDNotify = [this](int code, int parameter1, int parameter2) {
    if (code == media::kNotifyComplete) set(false);
    // The handler may destroy the player: nothing of it is touched afterwards.
    if (DVDNotify) DVDNotify(code, parameter1, parameter2);
  };
}

void WatchedPlayer::set(bool playing) {
  playing_ = playing;
  if (changed_) changed_();
}

void WatchedPlayer::setFileName(const std::string& path) {
  try {
    inner_->setFileName(path);
  } catch (const media::MediaRefused&) {
    set(false);
    throw;
  }
  set(false);
}

void WatchedPlayer::Play() {
  inner_->Play();
  set(true);
}

void WatchedPlayer::Pause() {
  inner_->Pause();
  set(false);
}

void WatchedPlayer::Stop() {
  inner_->Stop();
  set(false);
}

void WatchedPlayer::setCurrentPosition(double seconds) {
  inner_->setCurrentPosition(seconds);
  if (changed_) changed_();
}

}  // namespace vantro::app::terminal

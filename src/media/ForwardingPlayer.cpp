/*
 * Hooks run only after the inner call returns, so a call that throws skips its hook; a refused
 * load has its own.
 */
#include "media/ForwardingPlayer.h"

namespace vantro::media {

ForwardingPlayer::ForwardingPlayer(std::unique_ptr<MediaPlayer> inner) : inner_(std::move(inner)) {
  // Captures this object's address, so moving the player would leave it stale; DVDNotify is looked
  // up at each event, so it may be set later.
  inner_->DVDNotify = [this](int code, int parameter1, int parameter2) {
    if (code == kNotifyComplete) ended();
    // Last: nothing of this player is touched after the handler.
    if (DVDNotify) DVDNotify(code, parameter1, parameter2);
  };
}

void ForwardingPlayer::setFileName(const std::string& path) {
  try {
    inner_->setFileName(path);
  } catch (const MediaRefused&) {
    refused(path);
    throw;
  }
  // Also reached for the empty path, when FileName() is "" and Duration() is -1.
  loaded();
}

void ForwardingPlayer::Play() {
  inner_->Play();
  // Runs even if the song was already playing, so it needn't mean a change.
  played();
}

void ForwardingPlayer::Pause() {
  inner_->Pause();
  paused();
}

void ForwardingPlayer::Stop() {
  inner_->Stop();
  stopped();
}

void ForwardingPlayer::setCurrentPosition(double seconds) {
  inner_->setCurrentPosition(seconds);
  moved();
}

void ForwardingPlayer::setVolume(int volume) {
  inner_->setVolume(volume);
  volumeSet();
}

void ForwardingPlayer::setMute(bool mute) {
  inner_->setMute(mute);
  muteSet();
}

}  // namespace vantro::media

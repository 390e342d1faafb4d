#include "app/ObservedMediaPlayer.h"

#include "sim/QuotedText.h"

namespace vantro::app {

ObservedMediaPlayer::ObservedMediaPlayer(std::unique_ptr<media::MediaPlayer> inner,
                                         std::function<void(const std::string&)> event)
    : inner_(std::move(inner)), event_(std::move(event)) {
  inner_->DVDNotify = [this](int code, int parameter1, int parameter2) {
    if (DVDNotify) DVDNotify(code, parameter1, parameter2);
  };
}

void ObservedMediaPlayer::tell(const std::string& what) {
  if (event_) event_(what + " " + sim::quotedWord(inner_->FileName()));
}

void ObservedMediaPlayer::setFileName(const std::string& path) {
  try {
    inner_->setFileName(path);
  } catch (const media::MediaRefused&) {
    // Nothing is loaded afterwards, so the path would not show through FileName.
    if (event_) event_("refuse " + sim::quotedWord(path));
    throw;
  }
  tell("load");
}

void ObservedMediaPlayer::Play() {
  inner_->Play();
  tell("play");
}

void ObservedMediaPlayer::Pause() {
  inner_->Pause();
  tell("pause");
}

void ObservedMediaPlayer::Stop() {
  inner_->Stop();
  tell("stop");
}

void ObservedMediaPlayer::setCurrentPosition(double seconds) {
  inner_->setCurrentPosition(seconds);
}

void ObservedMediaPlayer::setVolume(int volume) {
  inner_->setVolume(volume);
  if (event_) event_("volume " + std::to_string(volume));
}

void ObservedMediaPlayer::setMute(bool mute) {
  inner_->setMute(mute);
  if (event_) event_(mute ? "mute on" : "mute off");
}

}  // namespace vantro::app

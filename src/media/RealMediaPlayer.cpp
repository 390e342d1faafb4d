#include "media/RealMediaPlayer.h"

#include <cmath>
#include <cstdint>

#include "media/AudioOutput.h"
#include "media/Mp3Decoder.h"
#include "media/Mp3Source.h"
#include "media/RoundToInteger.h"

namespace vantro::media {

RealMediaPlayer::RealMediaPlayer(platform::EventLoop& loop) : loop_(loop) {
  // Starts SDL audio now rather than at the first Play.
  AudioOutput::process();
  source_ = std::make_unique<Mp3Source>([poster = work_.poster(), this](std::uint64_t session) {
    poster.post([this, session] { onSongEnded(session); });
  });
}

RealMediaPlayer::~RealMediaPlayer() {
  leaveOutput();
}

std::string RealMediaPlayer::audioDriver() {
  return AudioOutput::process().driver();
}

void RealMediaPlayer::requireLoaded(const char* what) const {
  if (!loaded()) throw MediaRefused(std::string(what) + ": no file is loaded");
}

void RealMediaPlayer::setFileName(const std::string& path) {
  if (path.empty()) {
    closeFile();
    return;
  }
  std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::open(path);
  if (!decoder) {
    // A refused song must not leave the previous one playing under the new one's name.
    closeFile();
    throw MediaRefused("cannot play \"" + path + "\"");
  }
  const double duration = decoder->seconds();
  const long rate = decoder->rate();
  leaveOutput();
  try {
    decoder = source_->load(std::move(decoder));  // the old decoder goes when this returns
  } catch (const MediaRefused&) {
    closeFile();
    throw;
  }
  path_ = path;
  duration_ = duration;
  rate_ = rate;
  state_ = State::Stopped;
}

void RealMediaPlayer::closeFile() {
  leaveOutput();
  const std::unique_ptr<Mp3Decoder> old = source_->load(nullptr);
  path_.clear();
  duration_ = -1;
  rate_ = 0;
  state_ = State::Stopped;
}

void RealMediaPlayer::Play() {
  requireLoaded("Play");
  if (state_ == State::Playing && !source_->ended()) return;
  // Joining first: a source that has not started yet adds nothing, and a refused join leaves the
  // player as it was.
  AudioOutput::process().attach(*source_);
  if (!source_->start()) {
    leaveOutput();
    throw MediaRefused("cannot rewind \"" + path_ + "\"");
  }
  state_ = State::Playing;
}

void RealMediaPlayer::Pause() {
  requireLoaded("Pause");
  if (state_ != State::Playing) return;
  leaveOutput();
  source_->hold();
  state_ = State::Paused;
}

void RealMediaPlayer::Stop() {
  requireLoaded("Stop");
  leaveOutput();
  source_->stop();
  state_ = State::Stopped;
}

double RealMediaPlayer::CurrentPosition() const {
  if (!loaded()) return -1;
  if (source_->ended()) return duration_;
  const auto heard = static_cast<double>(source_->heard(Mp3Source::Clock::now()));
  return std::min(heard / static_cast<double>(rate_), duration_);
}

void RealMediaPlayer::setCurrentPosition(double seconds) {
  requireLoaded("setCurrentPosition");
  if (!(seconds >= 0 && seconds <= duration_)) {
    throw MediaRefused("position " + std::to_string(seconds) + " lies outside the song");
  }
  const bool wasEnded = source_->ended();
  if (!source_->seek(roundToInteger<std::int64_t>(seconds * static_cast<double>(rate_)))) {
    throw MediaRefused("cannot seek in \"" + path_ + "\"");
  }
  if (wasEnded) {
    leaveOutput();
    state_ = State::Stopped;
  }
}

void RealMediaPlayer::setVolume(int volume) {
  if (volume < kQuietest || volume > kLoudest) {
    throw MediaRefused("volume " + std::to_string(volume) + " lies outside -10000..0");
  }
  volume_ = volume;
  // Hundredths of a decibel to a linear gain.
  source_->setGain(static_cast<float>(std::pow(10.0, volume / 2000.0)));
}

void RealMediaPlayer::setMute(bool mute) {
  mute_ = mute;
  source_->setMute(mute);
}

void RealMediaPlayer::leaveOutput() {
  AudioOutput::process().detach(*source_);
}

void RealMediaPlayer::onSongEnded(std::uint64_t session) {
  if (session != source_->session() || !source_->ended()) return;
  leaveOutput();
  state_ = State::Stopped;
  // A copy: the handler may load, replace the handler, or destroy this player.
  const Notify notify = DVDNotify;
  if (notify) notify(kNotifyComplete, 0, 0);
}

}  // namespace vantro::media

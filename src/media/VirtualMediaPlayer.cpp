#include "media/VirtualMediaPlayer.h"

#include <algorithm>
#include <cmath>

#include "media/Mp3Length.h"

namespace vantro::media {

VirtualMediaPlayer::VirtualMediaPlayer(platform::EventLoop& loop) : loop_(loop) {}

void VirtualMediaPlayer::requireLoaded(const char* what) const {
  if (!loaded()) throw MediaRefused(std::string(what) + ": no file is loaded");
}

void VirtualMediaPlayer::setFileName(const std::string& path) {
  const std::optional<double> length =
      path.empty() ? std::nullopt : readMp3Duration(std::filesystem::path(path));
  // An end still posted for the previous song is stale from here on, even if the new file is
  // refused.
  ++generation_;
  state_ = State::Stopped;
  held_ = 0;
  if (!length) {
    // The empty path closes the file; a refused one closes it too, so the previous song never
    // plays on under the new one's name.
    path_.clear();
    duration_ = -1;
    if (!path.empty()) throw MediaRefused("cannot play \"" + path + "\"");
    return;
  }
  path_ = path;
  duration_ = *length;
}

void VirtualMediaPlayer::Play() {
  requireLoaded("Play");
  switch (state_) {
    case State::Playing:
      return;
    case State::Ended:
      startPlaying(0);
      return;
    case State::Stopped:
    case State::Paused:
      startPlaying(held_);
      return;
  }
}

void VirtualMediaPlayer::startPlaying(double from) {
  state_ = State::Playing;
  startedFrom_ = from;
  startedAt_ = loop_.now();
  const std::uint64_t generation = ++generation_;
  work_.postAt(startedAt_ + (duration_ - from), [this, generation] { onEnd(generation); });
}

void VirtualMediaPlayer::onEnd(std::uint64_t generation) {
  if (generation != generation_ || state_ != State::Playing) return;
  state_ = State::Ended;
  // Keeps CurrentPosition at the full length after the end.
  held_ = duration_;
  // A copy: the handler may replace the notify event or load another song.
  const Notify notify = DVDNotify;
  if (notify) notify(kNotifyComplete, 0, 0);
}

void VirtualMediaPlayer::Pause() {
  requireLoaded("Pause");
  // Stopped, paused or ended, the position already holds.
  if (state_ != State::Playing) return;
  // Read before the state changes, since CurrentPosition returns the old held_ once the state is
  // no longer Playing.
  held_ = CurrentPosition();
  ++generation_;
  state_ = State::Paused;
}

void VirtualMediaPlayer::Stop() {
  requireLoaded("Stop");
  ++generation_;
  state_ = State::Stopped;
  held_ = 0;
}

double VirtualMediaPlayer::CurrentPosition() const {
  if (!loaded()) return -1;
  if (state_ != State::Playing) return held_;
  // The loop may run the end late, so the sum is capped at the song's length.
  return std::min(duration_, startedFrom_ + std::max(0.0, loop_.now() - startedAt_));
}

void VirtualMediaPlayer::setCurrentPosition(double seconds) {
  requireLoaded("setCurrentPosition");
  // NaN fails both comparisons, so only isfinite keeps it out.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > duration_) {
    throw MediaRefused("position " + std::to_string(seconds) + " lies outside the song");
  }
  switch (state_) {
    case State::Playing:
      // Starting anew posts an end that fits the new position and makes the earlier one stale.
      startPlaying(seconds);
      return;
    case State::Ended:
      // The song is over; the seek says where the next Play starts.
      state_ = State::Stopped;
      held_ = seconds;
      return;
    case State::Stopped:
    case State::Paused:
      held_ = seconds;
      return;
  }
}

void VirtualMediaPlayer::setVolume(int volume) {
  if (volume < kQuietest || volume > kLoudest) {
    throw MediaRefused("volume " + std::to_string(volume) + " lies outside -10000..0");
  }
  volume_ = volume;
}

}  // namespace vantro::media

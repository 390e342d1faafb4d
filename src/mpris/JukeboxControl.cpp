#include "mpris/JukeboxControl.h"

#include <string>

#include "platform/Steps.h"

namespace vantro::mpris {

PlayerSnapshot JukeboxControl::snapshot() const {
  PlayerSnapshot snapshot = songSnapshot(player_);
  const bool songs = bot_.form.List1.ListCount() > 0;
  const bool loaded = !snapshot.path.empty();
  snapshot.canPlay = songs || loaded;
  snapshot.canPause = loaded;
  snapshot.canGoNext = songs;
  snapshot.canGoPrevious = songs;
  snapshot.canSeek = loaded && snapshot.lengthMicroseconds > 0;
  return snapshot;
}

void JukeboxControl::command(std::string_view line) {
  bot_.runAsOwnLine(bot_.form.commandPrefix() + std::string(line));
}

void JukeboxControl::play() {
  switch (player_.playback()) {
    case Playback::Playing:
      break;
    case Playback::Paused:
      command("unpause");
      break;
    case Playback::Stopped:
      command("next");
      break;
  }
}

void JukeboxControl::pause() {
  if (player_.playback() == Playback::Playing) command("pause");
}

void JukeboxControl::stop() {
  if (player_.playback() != Playback::Stopped) command("stop");
}

void JukeboxControl::seekTo(std::int64_t microseconds) {
  const std::int64_t length = snapshot().lengthMicroseconds;
  if (length <= 0) return;
  if (microseconds >= length) {
    next();
    return;
  }
  const double seconds = microseconds <= 0 ? 0.0 : static_cast<double>(microseconds) / 1e6;
  platform::runStep([&] { player_.setCurrentPosition(seconds); });
}

void JukeboxControl::setVolume(double volume) {
  command("vol " + std::to_string(volumeLevel(volume)));
}

}  // namespace vantro::mpris

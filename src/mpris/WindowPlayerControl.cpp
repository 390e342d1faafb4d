#include "mpris/WindowPlayerControl.h"

namespace vantro::mpris {

PlayerSnapshot WindowPlayerControl::snapshot() const {
  PlayerSnapshot snapshot = songSnapshot(player_);
  snapshot.canPlay = window_.form.loaded() && window_.File1.ListCount() > 0;
  snapshot.canPause = !snapshot.path.empty();
  return snapshot;
}

void WindowPlayerControl::play() {
  if (!window_.form.loaded()) return;
  switch (player_.playback()) {
    case Playback::Playing:
      break;
    case Playback::Paused:
      window_.press(windows::PlayerButton::Resume);
      break;
    case Playback::Stopped:
      // The play button plays the selected file; with none selected a person would pick one
      // first, so the key takes the first.
      if (window_.File1.ListIndex < 0) window_.selectFile(0);
      window_.press(windows::PlayerButton::Play);
      break;
  }
}

void WindowPlayerControl::pause() {
  if (window_.form.loaded() && player_.playback() == Playback::Playing) {
    window_.press(windows::PlayerButton::Pause);
  }
}

void WindowPlayerControl::stop() {
  if (window_.form.loaded() && player_.playback() != Playback::Stopped) {
    window_.press(windows::PlayerButton::Stop);
  }
}

}  // namespace vantro::mpris

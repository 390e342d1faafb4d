// The player window's own player on the media keys: each key presses the window's button a person
// would click (play, pause, resume, stop), so the window shows what the keys did; Play with no
// file selected selects the first, as a person would before clicking play. The window has
// no next or previous button and seeks only when resumed, so those keys do nothing here; its
// volume belongs to the system's mixer. Until the window has been loaded it has no songs, and
// the keys wait for it.
#pragma once

#include "mpris/PlayerControl.h"
#include "windows/PlayerWindow.h"

namespace vantro::mpris {

class WindowPlayerControl final : public PlayerControl {
 public:
  WindowPlayerControl(windows::PlayerWindow& window, TrackedPlayer& player)
      : window_(window), player_(player) {}

  PlayerSnapshot snapshot() const override;
  std::int64_t positionMicroseconds() const override { return positionOf(player_); }
  void play() override;
  void pause() override;
  void stop() override;
  void next() override {}
  void previous() override {}
  void seekTo(std::int64_t) override {}
  void setVolume(double) override {}

 private:
  windows::PlayerWindow& window_;
  TrackedPlayer& player_;
};

}  // namespace vantro::mpris

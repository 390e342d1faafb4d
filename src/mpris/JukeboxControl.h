// The jukebox on the media keys. Each key runs the room command a person would type (".next" for
// Next, ".pause" for Pause, ...) through the bot's own command path, so the room hears exactly
// what the command announces. Play resumes a paused song (".unpause") and otherwise starts the
// next song of the playlist (".next"; the first one after start-up). Keys that would change
// nothing (Pause while paused, Stop while stopped) run no command, so they draw no taunt. A seek
// has no room command and moves the player itself.
#pragma once

#include <string_view>

#include "core/Bot.h"
#include "mpris/PlayerControl.h"

namespace vantro::mpris {

class JukeboxControl final : public PlayerControl {
 public:
  JukeboxControl(core::Bot& bot, TrackedPlayer& player) : bot_(bot), player_(player) {}

  PlayerSnapshot snapshot() const override;
  std::int64_t positionMicroseconds() const override { return positionOf(player_); }
  void play() override;
  void pause() override;
  void stop() override;
  void next() override { command("next"); }
  void previous() override { command("prev"); }
  void seekTo(std::int64_t microseconds) override;
  void setVolume(double volume) override;

 private:
  void command(std::string_view line);

  core::Bot& bot_;
  TrackedPlayer& player_;
};

}  // namespace vantro::mpris

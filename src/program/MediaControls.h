// The desktop's media controls (media keys, panel applets, playerctl) on the program's two
// players. A front end asks for them on its loop before it makes the bot, lets them watch both
// players as it makes them, and opens them once the bot stands; it drops them before the bot goes.
// The front ends know only this; the session bus behind it lives in mpris/.
#pragma once

#include <functional>
#include <memory>

#include "media/MediaPlayer.h"
#include "platform/EventLoop.h"

namespace vantro::program {

class BotProgram;

class MediaControls {
 public:
  virtual ~MediaControls() = default;
  // Wrap the jukebox's player and the player window's own, so a change is heard as it happens.
  virtual std::unique_ptr<media::MediaPlayer> watchJukebox(
      std::unique_ptr<media::MediaPlayer> player) = 0;
  virtual std::unique_ptr<media::MediaPlayer> watchPlayerWindow(
      std::unique_ptr<media::MediaPlayer> player) = 0;
  // Offers both players to the desktop; `program` outlives the controls.
  virtual void open(BotProgram& program) = 0;
};

// `player` as the controls watch it (the jukebox's or the player window's); unchanged without
// controls.
inline std::unique_ptr<media::MediaPlayer> watchedPlayer(MediaControls* controls,
                                                         std::unique_ptr<media::MediaPlayer> player,
                                                         bool jukebox) {
  if (controls == nullptr) return player;
  return jukebox ? controls->watchJukebox(std::move(player))
                 : controls->watchPlayerWindow(std::move(player));
}

// Makes the controls on a loop; nullptr where the desktop offers none (no session bus).
using MediaControlsMaker = std::function<std::unique_ptr<MediaControls>(platform::EventLoop&)>;

}  // namespace vantro::program

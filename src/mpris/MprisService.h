// The program's two players on the session bus: the jukebox as org.mpris.MediaPlayer2.vantro and
// the player window's own player as org.mpris.MediaPlayer2.vantro_player (not "vantro.something",
// which media clients would take for a second copy of the jukebox). Each has a bus connection of
// its own, since both must be the object /org/mpris/MediaPlayer2. Where no Qt application runs
// yet (the terminal front ends) it makes a core application and drives it from the program's
// loop through the Qt pump, so the loop still blocks without polling. A name already taken (a
// second copy of the program) gets the ".instance" + process id ending media clients expect.
#pragma once

#include <memory>

#include "platform/EventLoop.h"
#include "program/MediaControls.h"

namespace vantro::mpris {

// The controls on `loop`; nullptr without a session bus (one line on standard error when one is
// named but cannot be reached, none when the machine names none).
std::unique_ptr<program::MediaControls> startMpris(platform::EventLoop& loop);

}  // namespace vantro::mpris

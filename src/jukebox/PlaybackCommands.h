// The playback commands: find and play songs by name, pick from a listed selection or report a
// song's length, play at random, step through the playlist, pause, resume, stop, count the songs
// and advertise the program.
#pragma once

#include "jukebox/Jukebox.h"

namespace vantro::jukebox {

void bindPlaybackCommands(Jukebox& jukebox);

}  // namespace vantro::jukebox

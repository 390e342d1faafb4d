// The song information and library commands: the playing song's length, position and name,
// finding songs and their lengths, counting an artist's songs, the MP3 list window, choosing the
// MP3 folder, volume and mute.
#pragma once

#include "jukebox/Jukebox.h"

namespace vantro::jukebox {

void bindSongInfoCommands(Jukebox& jukebox);

}  // namespace vantro::jukebox

// The mode commands: playing on in order or at random when a song ends, repeating the song,
// skimming ten seconds of each, and reporting the mode. The mechanisms themselves are the
// jukebox's timers and watchers; these commands switch them and keep the mode label.
#pragma once

#include "jukebox/Jukebox.h"

namespace vantro::jukebox {

void bindPlayModes(Jukebox& jukebox);

}  // namespace vantro::jukebox

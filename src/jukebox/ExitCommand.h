// The `exit` command: two farewell lines in the room, then the program ends at once.
#pragma once

#include "core/Bot.h"

namespace vantro::jukebox {

void bindExitCommand(core::Bot& bot);

}  // namespace vantro::jukebox

// Ignoring people in the room by part of their screen name: `x` finds the first person in the
// room whose name holds the part typed, works their ignore switch and taunts them; `unx` works the
// same switch to stop ignoring them. Both copy the room's people into List4 first.
#pragma once

#include "core/Bot.h"

namespace vantro::clientcommands {

void bindIgnoreCommands(core::Bot& bot);

}  // namespace vantro::clientcommands

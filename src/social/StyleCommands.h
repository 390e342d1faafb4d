// The style and identity commands: the fonts and colours of the replies, the ascii art in front
// of them, the user's handle and the command prefix. Each value lives in a bot window label, is
// in force from the command's own reply on, and is stored in dIr3.ini with a mirror in dIr3.dat.
#pragma once

#include "core/Bot.h"

namespace vantro::social {

void bindStyleCommands(core::Bot& bot);

}  // namespace vantro::social

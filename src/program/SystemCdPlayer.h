// The CD player of the real program: libcdio on the drive or disc image named by the `device`
// setting of dIr3.ini's [cd] section (read afresh whenever the disc is opened), or on the first
// drive holding an audio CD; what it does and why it fails go to the bot's event line.
#pragma once

#include <memory>

#include "cd/CDPlayer.h"
#include "core/Bot.h"

namespace vantro::program {

std::unique_ptr<cd::CDPlayer> systemCdPlayer(core::Bot& bot);

}  // namespace vantro::program

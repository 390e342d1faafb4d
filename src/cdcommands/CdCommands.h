// The CD commands of the second command table: cd, nxt, prv, cdstop, cdopen, cdclose, cdlen and
// track?. Each calls the bot window's CD player and answers with one line; a failing call is
// skipped, so a value that could not be read leaves its brackets empty.
#pragma once

#include "core/Bot.h"

namespace vantro::cdcommands {

void bindCdCommands(core::Bot& bot);

}  // namespace vantro::cdcommands

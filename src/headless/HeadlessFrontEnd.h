// No front end at all, for a service: the bot runs on the client's world (the network room when
// one is set) with nobody at a keyboard. Standard input is not read; room lines and what the
// client and the world report are written to the output, one a line. SIGTERM or SIGINT ends it
// cleanly. A question the bot asks gets its preset answer, or else the box's first button.
#pragma once

#include <iosfwd>

#include "program/SessionOptions.h"

namespace vantro::headless {

// Runs until SIGTERM, SIGINT or the bot's own exit; returns the exit code.
int runHeadless(const program::SessionOptions& options, std::ostream& out);

}  // namespace vantro::headless

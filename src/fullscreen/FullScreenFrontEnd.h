// The terminal front end when a person sits at a terminal: the room pane with its scrollback,
// the people list beside it, a status line with what plays, and an input line that room lines
// never break. Lines are sent as in line mode (program/Typist), and the bot runs on the same
// simulated client.
#pragma once

#include <optional>

#include "program/SessionOptions.h"

namespace vantro::fullscreen {

// Runs until the person leaves or the program exits; returns the exit code, or nullopt when the
// terminal cannot be driven full screen (the caller falls back to line mode).
std::optional<int> runFullScreen(const program::SessionOptions& options);

}  // namespace vantro::fullscreen

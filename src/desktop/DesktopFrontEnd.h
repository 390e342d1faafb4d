// The front end for machines with a display: the simulated client's room in a window of its own,
// the bot's windows (player, tag editor, MP3 list, command list) as Qt windows, real message
// boxes and the player's tray icon, all on one loop that Qt drives. Lines piped into standard
// input are typed into the room as if typed into its input box.
//
// VANTRO_SCREENSHOTS=DIR: once the input has ended and the room has been quiet for a while, every
// window shown is saved as DIR/NAME.png, the room's text as DIR/room.txt, and the program ends.
#pragma once

#include <iosfwd>

#include "program/SessionOptions.h"

namespace vantro::desktop {

// Whether this process can open windows: a display is named and answers. One that is named but
// cannot be reached is reported on standard error.
bool displayAvailable();

// Runs until the chat window is closed or the program exits; returns the exit code.
int runDesktop(const program::SessionOptions& options, int argc, char** argv, std::istream& in,
               bool readInput);

}  // namespace vantro::desktop

// The front end for machines without a display, line by line: the simulated client's room on a
// pair of text streams. Every room line is printed (font colours as terminal colours); every line
// the person types is sent as the signed-on user's line, and the bot runs on that client. End of
// input ends the program. It serves pipes, files, scripts and --line; a person at a terminal gets
// the full screen (fullscreen/FullScreenFrontEnd.h) on the same world.
#pragma once

#include <iosfwd>

#include "program/SessionOptions.h"

namespace vantro::line {

// Runs until the input ends or the program exits; returns the exit code. What the person must be
// told besides the room (a line that answered no question, a question the input ended on) goes
// to `errors`. An input that ends while a question waits ends the program with
// kUnansweredQuestion: nobody is left to answer it.
inline constexpr int kUnansweredQuestion = 1;
int runLineMode(const program::SessionOptions& options, std::istream& in, std::ostream& out,
                std::ostream& errors, bool colours);

}  // namespace vantro::line

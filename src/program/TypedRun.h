// How a session a person types into runs: the bot starts, then typing opens (nothing is typed
// before the program has started), and the loop runs until the input has ended and every line
// typed went out, and a moment more so the room shows the last replies; the commands those lines
// started run to their end (drainSession). A program exit ends the
// run at once with its code: the bot ends before that moment, and the screen still shows what it
// had already said.
#pragma once

#include "program/LiveSession.h"

namespace vantro::program {

// Time left at the end for lines still on their way to show.
inline constexpr double kDrainSeconds = 0.3;

// Waits the moment for the last lines, and then until no command or other work is waiting any
// more, so a line typed just before the end is answered.
void drainSession(platform::EventLoop& loop);

// Runs an attended session; returns the exit code.
int runTypedSession(LiveSession& session);

}  // namespace vantro::program

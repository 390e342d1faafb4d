// How a front end a person types into runs: the bot starts, then typing opens (nothing is typed
// before the program has started), and the loop runs until the input has ended and every line
// typed went out, and a moment more so the room shows the last replies. A program exit ends the
// run at once with its code; `onExit` then lets the front end end the bot before that moment.
#pragma once

#include <functional>

#include "platform/EventLoop.h"
#include "program/BotProgram.h"
#include "program/Typist.h"

namespace vantro::program {

// Time left at the end for lines still on their way to show.
inline constexpr double kDrainSeconds = 0.3;

int runTypedSession(platform::EventLoop& loop, BotProgram* program, Typist& typist,
                    const bool& inputEnded, const std::function<void()>& onExit);

}  // namespace vantro::program

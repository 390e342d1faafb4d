// The IM client commands: `aim?` tells the room the screen name the IM client is signed on with,
// `aim` sends an instant message through it, `aimon` starts it and signs on. The IM client is
// looked for at a list of program locations (`[aim] programs` in dIr3.ini replaces the built-in
// one) and signs on with `[aim] screenname` and `[aim] password`, both empty when not set.
#pragma once

#include <string>
#include <vector>

#include "core/Bot.h"

namespace vantro::clientcommands {

// Where the IM client is looked for when no setting says otherwise, in this order.
std::vector<std::string> defaultImProgramLocations();
// The program locations: `[aim] programs`, split at "|" (blanks around each taken off, empty
// pieces left out), or the built-in list when that gives none.
std::vector<std::string> imProgramLocations(const core::Settings& settings);
inline constexpr char kImProgramSeparator = '|';

// The screen name and message of an `aim` line: the typed text without its first four
// characters, split at its first ", ". Without one, no name and the text without its first two
// characters.
struct ImMessageLine {
  std::string screenName;
  std::string message;
};
ImMessageLine splitImMessageLine(const std::string& text);

void bindImClientCommands(core::Bot& bot);

}  // namespace vantro::clientcommands

// An action ("/me waves") as the client writes it: the user's line in italics, as it shows the
// actions of other people. A network room that knows actions of its own sends such a line as one
// (irc/IrcWorld.cpp: a CTCP ACTION) and shows the actions it receives the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro::sim {

// The room line of an action.
std::string actionLine(std::string_view text);
// The action a line stands for: a line that is one italic span and nothing else; nothing for any
// other line.
std::optional<std::string> actionOf(std::string_view line);

}  // namespace vantro::sim

// The front end for machines without a display: the simulated client's room in the terminal.
// Every room line is printed (font colours as terminal colours); every line the person types is
// sent as the signed-on user's line. End of input ends the program.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantro::app {

struct TerminalWorld {
  std::string screenName = "Me";
  std::string room = "Lobby";
  std::vector<std::string> members = {"Bob", "Alice", "Carol"};
  // A member's greeting a moment after start, so the room is not silent.
  std::string greeting = "hi all";
};

int runTerminal(const TerminalWorld& world, std::istream& in, std::ostream& out, bool colours);

}  // namespace vantro::app

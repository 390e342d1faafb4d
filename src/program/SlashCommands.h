// The chat client's own commands in the terminal front ends, as people know them from chat
// clients: "/me TEXT" sends an action, "/quit" leaves, "/help" shows the command list. They stay
// with the client and never reach the room; "//TEXT" sends "/TEXT" as a line, and any other
// "/WORD" is refused with a word on what there is, so a mistyped command is not said aloud.
#pragma once

#include <string>

namespace vantro::program {

enum class SlashKind {
  None,     // a line for the room (`text`, with "//" made "/")
  Me,       // an action: `text`
  Quit,     // leave once the lines typed before are sent
  Help,     // show the command list
  Refused,  // `text` says why
};

struct SlashCommand {
  SlashKind kind = SlashKind::None;
  std::string text;
};

SlashCommand readSlashCommand(const std::string& line);

}  // namespace vantro::program

// The taunts aimed at someone in the room (stfu, slap, razz), each with the message the user set
// for it, and sup, which greets a person with the sup message. A taunt looks the person up by part
// of their screen name, without regard to case, among the room's people other than the user; the
// first in the room's order is taken, and nothing after the word takes the first person of all.
#pragma once

#include "core/Bot.h"

namespace vantro::social {

// Binds stfu, slap, razz and sup into the second table.
void bindTaunts(core::Bot& bot);

}  // namespace vantro::social

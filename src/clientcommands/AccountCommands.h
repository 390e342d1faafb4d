// The account and navigation commands, which make the chat client do what the user would do with
// the mouse: go to a keyword and hide or show the welcome window (kw, hdwl, shwl); open a mailbox
// and count its mail (nmail, omail, smail); search the member directory, locate a member, look up
// a profile (membdir, loc, pro); add a buddy and hide from buddy lists (buddy, ghst, xghst); send
// instant messages and switch them on or off (im, imon, imoff). Every wait for a client window is
// the one bounded wait; a command whose window never comes ends there without a reply.
#pragma once

#include "core/Bot.h"

namespace vantro::clientcommands {

void bindNavigationCommands(core::Bot& bot);
void bindMailCommands(core::Bot& bot);
void bindMemberCommands(core::Bot& bot);
void bindBuddyCommands(core::Bot& bot);
void bindInstantMessageCommands(core::Bot& bot);

// All of the above.
inline void bindAccountCommands(core::Bot& bot) {
  bindNavigationCommands(bot);
  bindMailCommands(bot);
  bindMemberCommands(bot);
  bindBuddyCommands(bot);
  bindInstantMessageCommands(bot);
}

}  // namespace vantro::clientcommands

// Binding the commands of a stored list (notes, trigger words, immune names) so that none of them
// runs while its list is being read from its file (core/ListReads.h): a command typed meanwhile
// waits for the read and then runs as typed, with the replies it always gives.
#pragma once

#include <string_view>

#include "core/Bot.h"
#include "core/CommandTables.h"
#include "platform/Controls.h"

namespace vantro::social {

enum class ListUse {
  ReadsFile,   // clears the list and reads its file (n, loadnote, axon): holds it until answered
  WorksOnList  // shows, changes or saves what the list holds
};

// Binds `word` of the second table to `handler`, run through the list's turns.
void bindListCommand(core::Bot& bot, std::string_view word, const platform::ListBox& list,
                     ListUse use, core::CommandHandler handler);

}  // namespace vantro::social

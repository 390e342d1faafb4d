// The notes: short texts kept in List6 and stored in List.txt. n adds one to the stored notes,
// note shows one by position, scnote shows them all, renote removes one, loadnote reads the file,
// saven writes it, clnote clears both. The list is empty at every start.
//
// Stored notes are never replaced by an empty list by accident: saven on an empty list writes
// nothing. clnote is the one command that empties List.txt. A note command typed while n or
// loadnote reads List.txt waits for the read (social/ListCommands.h).
#pragma once

#include "core/Bot.h"

namespace vantro::social {

// Binds the seven note commands into the second table.
void bindNoteCommands(core::Bot& bot);

}  // namespace vantro::social

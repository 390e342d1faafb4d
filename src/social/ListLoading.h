// Filling a list of the bot window from its list file (Listy.txt, List.txt): the list is cleared,
// then each field read is appended after pending events have had their turn, as the program
// reads such files.
#pragma once

#include <filesystem>

#include "core/Bot.h"
#include "platform/Controls.h"

namespace vantro::social {

// False when the file is missing or cannot be read; the list is left empty then.
bool loadListFile(core::Bot& bot, platform::ListBox& list, const std::filesystem::path& file);

}  // namespace vantro::social

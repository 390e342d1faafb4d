// Finding songs by part of their name: the playlist entries whose full path holds a search text,
// compared without regard to case (letters beyond ASCII too), in playlist order.
#pragma once

#include <string_view>

#include "core/Form1.h"

namespace vantro::jukebox {

// Adds every playlist entry (List1) holding `query` to the match list (List2), first to last. An
// empty query is found in every entry.
void addPlaylistMatches(core::Form1& form, std::string_view query);

}  // namespace vantro::jukebox

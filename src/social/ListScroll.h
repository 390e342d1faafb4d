// Showing a whole list in the room (xtrig, imm?, scnote): one reply line per entry with its
// position, "entry [i ]", each followed by a pause, the last one too.
#pragma once

#include "core/Bot.h"
#include "platform/Controls.h"

namespace vantro::social {

inline constexpr double kListScrollPause = 0.75;

// Entries 0 to count - 1, the count taken by the caller when it announced the scroll: an entry
// removed meanwhile shows empty.
void scrollList(core::Bot& bot, const platform::ListBox& list, int count);

}  // namespace vantro::social

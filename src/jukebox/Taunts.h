// Taunts: when a command has nothing to act on it answers with one of three lines, drawn with
// equal chance, the generator re-seeded from the clock first.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Bot.h"

namespace vantro::jukebox {

using Taunts = std::array<std::string_view, 3>;

// Replies one of the three lines as a styled line, with `before` put directly in front of it.
inline void replyTaunt(core::Bot& bot, const Taunts& taunts, std::string_view before = {}) {
  bot.reply(std::string(before) + std::string(taunts[static_cast<std::size_t>(bot.draw(3) - 1)]));
}

}  // namespace vantro::jukebox

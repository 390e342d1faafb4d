// Canned lines sent with one command: the two art macros, the greetings block, a text scrolled six
// times and a greeting drawn around a name. All but the greetings block's heading and signature
// go out raw, without the reply style.
#pragma once

#include <array>
#include <string_view>

#include "core/Bot.h"

namespace vantro::social {

// The people the greetings block greets, one line each.
inline constexpr std::array<std::string_view, 3> kGreetedNames = {"Brindle", "Quillon", "Vesper"};

// Binds macro, macro2 and greetz into the first table, scroll and greet into the second.
void bindMacros(core::Bot& bot);

}  // namespace vantro::social

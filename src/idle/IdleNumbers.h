// How idle mode reads the counts it keeps as text (its labels, idle.ini): a whole number from 0
// to 2147483647 counts as itself; anything else (empty, a word, a fraction, a negative or a
// larger number) counts as 0, so a damaged idle.ini starts again from nothing and no count can
// overflow.
#pragma once

#include <string>
#include <string_view>

namespace vantro::idle {

inline constexpr long long kLargestIdleCount = 2147483647;

long long idleCount(std::string_view text);
// The count of `text` plus one, as decimal text.
std::string idleCountPlusOne(std::string_view text);

}  // namespace vantro::idle

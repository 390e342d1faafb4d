// How auto-ignore compares texts. A room line holds a trigger word when the word, with every
// blank taken out and without regard to case, occurs anywhere in the line with its blanks taken
// out too: "bad word" is found in "B A D W O R D" and "cat" in "Concatenate". A screen name is
// immune when it is one of the immune names, whole, without regard to case. Case is folded beyond
// ASCII; only the blank itself is taken out (tabs and other spaces stay).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::social {

// The text with every blank removed, case folded.
std::string squeezed(std::string_view text);

// The position of the first trigger word, in list order, that the line holds; nullopt when none.
// A line with nothing but blanks holds none; a word with nothing but blanks is held by any other.
std::optional<int> firstTriggerIn(std::string_view line, const std::vector<std::string>& triggers);

// Whether `name` is one of `names`, whole, without regard to case.
bool namedIn(const std::vector<std::string>& names, std::string_view name);

}  // namespace vantro::social

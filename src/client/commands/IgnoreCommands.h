// Ignoring people in the room by part of their screen name: `x` finds the first person in the
// room whose name holds the part typed, works their ignore switch and taunts them; `unx` works the
// same switch to stop ignoring them. Both copy the room's people into List4 first.
#pragma once

#include <array>
#include <string_view>

#include "core/Bot.h"

namespace vantro::client {

// What `x` answers when nobody in the room has the name, one drawn at random, after "[name]".
inline constexpr std::array<std::string_view, 3> kNobodyToIgnore = {
    " is this bish even in the room...?", " damn lamer was not found", " lamer not found"};

// What `x` says to the person it ignored, one drawn at random, after "[name]".
inline constexpr std::array<std::string_view, 7> kIgnoreTaunts = {
    " shut the fuck up",
    " go back under your bridge, troll",
    " welcome to lamerville",
    " open up for the sock",
    " let play hide'n seek you hide first",
    " nobody asked you, clown",
    " if i want to hear an asshole i would have farted"};

void bindIgnoreCommands(core::Bot& bot);

}  // namespace vantro::client

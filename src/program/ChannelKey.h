// The channel's key (+k) for the network room, a secret like the password: from the environment
// (VANTRO_IRC_KEY), else from a file named by [irc] key_file, else [irc] key itself. Never on the
// command line, never shown, logged or said.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "program/NetworkRoom.h"

namespace vantro::program {

inline constexpr const char* kChannelKeyVariable = "VANTRO_IRC_KEY";

// The key ("" for none); nullopt with `error` when the settings are wrong (the error never shows
// the key).
std::optional<std::string> readChannelKey(const SettingLookup& setting,
                                          const std::optional<std::string>& envKey,
                                          const std::filesystem::path& home, std::string& error);

}  // namespace vantro::program

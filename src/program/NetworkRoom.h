// The network room as the command line and the [irc] settings ask for it: --irc (or [irc] server)
// puts the client on a live IRC channel instead of the scripted room. The password comes from the
// environment (VANTRO_IRC_PASSWORD, removed from it once read) or a file named in the settings,
// never from the command line.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "irc/IrcWorld.h"
#include "program/Options.h"
#include "program/SessionOptions.h"

namespace vantro::program {

// The [irc] key's value ("" when unset).
using SettingLookup = std::function<std::string(std::string_view key)>;

// The connection asked for; nullopt when none is (then `error` is "") or the settings are wrong
// (then `error` says what is wrong, and never shows the password).
std::optional<irc::IrcConfig> readNetworkConfig(const Options& options,
                                                const SettingLookup& setting,
                                                const std::optional<std::string>& envPassword,
                                                const std::filesystem::path& home,
                                                std::string& error);

// The network room's bounds from the [limits] section (ircfloodrate, ircfloodburst, ircconnect,
// ircsilence, ircpingwait, ircretrymax, irclinecap, ircbacklog, ircwhoiswait, ircwhoisqueries,
// ircnicktries, ircnickretake).
irc::IrcBounds readNetworkBounds(const core::Settings& settings);

// Sets `terminal` up for the network room when one is asked for; false with `error` when the
// settings are wrong.
bool chooseNetworkRoom(const Options& options, SessionOptions& terminal, std::string& error);

}  // namespace vantro::program

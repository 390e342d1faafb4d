// What start-up can find wrong that no reply would ever tell: a settings file that is missing or
// cannot be read (every setting then reads as empty, the command prefix too), and a music folder
// that is not set, not there or cannot be read. Each is told in plain words to the bot's
// `problem` sink; the room hears nothing of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantro::core {

class Bot;

// What is wrong with the settings file, or nothing.
std::optional<std::string> settingsProblem(const std::filesystem::path& ini);
// What is wrong with the music folder set in the settings ("" when none is set), or nothing;
// `prefix` is the command prefix the remedy is typed with.
std::optional<std::string> musicFolderProblem(const std::string& folder, const std::string& prefix);

void tellSettingsProblem(Bot& bot);
void tellMusicFolderProblem(Bot& bot);

}  // namespace vantro::core

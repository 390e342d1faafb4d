// Where the program keeps its files when no --home is given, and the demo settings a fresh
// program directory starts with, so a first run answers in a readable style with the prefix ".".
#pragma once

#include <filesystem>

namespace vantro::app {

// $XDG_CONFIG_HOME/vantro, else ~/.config/vantro, else ./vantro.
std::filesystem::path defaultProgramDirectory();
// Creates the folder when missing and writes the demo dIr3.ini when it has none. False when the
// folder cannot be made.
bool prepareDemoProgramDirectory(const std::filesystem::path& directory);

}  // namespace vantro::app

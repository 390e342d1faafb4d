// Where the program keeps its files when no --home is given, and the demo settings and songs a
// fresh program directory starts with, so a first run answers in a readable style with the
// prefix "." and has something to play.
#pragma once

#include <filesystem>

namespace vantro::program {

// $XDG_CONFIG_HOME/vantro, else ~/.config/vantro, else ./vantro.
std::filesystem::path defaultProgramDirectory();
// Creates the folder when missing; when it has no dIr3.ini, writes the demo settings and a music
// folder of demo songs. False when something cannot be written.
bool prepareDemoProgramDirectory(const std::filesystem::path& directory);

}  // namespace vantro::program

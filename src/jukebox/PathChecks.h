// Folder and file tests the jukebox commands share. Both answer the question "does listing this
// path for normal files (not hidden, not folders) give a name?", as the program's file listing
// does: for a folder, whether it holds such a file; for a file, whether it is one.
#pragma once

#include <string>

namespace vantro::jukebox {

// Appends "/" to the caller's own text when it does not end in one (the argument changes), then
// tells whether the folder holds a normal file.
bool FolderHasFiles(std::string& path);
bool FileExists(const std::string& path);

}  // namespace vantro::jukebox

// The temporary files of whole-file writes (writeFileAtomically): how one is named and made, and
// the clean-up of those a write left behind when its process was killed before the rename. A
// writer holds an exclusive lock (flock) on its temporary file for as long as the file has that
// name, so one nobody holds a lock on is certainly left behind; the lock goes with the process.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace vantro::platform {

// Creates a fresh hidden file beside `baseName` in `folder`, named after it
// (".NAME.tmp-PID-N-T"), locked for the caller; its descriptor, or -1 when none can be made.
// The lock holds until the last descriptor of the file is closed.
int createWriteTemp(const std::filesystem::path& folder, const std::string& baseName, mode_t mode,
                    std::filesystem::path& tempPath);

// Whether a folder entry is named as createWriteTemp names its files.
bool isWriteTempName(const std::string& name);

// Removes from `folder` (not its subfolders) every regular file of this user named as a write's
// temporary file that no writer holds a lock on; returns how many it removed. Links, folders,
// others' files and the files of writes still under way are left alone.
std::size_t removeAbandonedWriteTemps(const std::filesystem::path& folder);

}  // namespace vantro::platform

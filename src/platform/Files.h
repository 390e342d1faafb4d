// File and folder services: attributes, listings as a file list control shows them, renaming
// that never overwrites, whole-file reads and atomic whole-file writes, folder normalisation.
// Failures are reported by return values, never by exceptions; nothing here caches what it read,
// and nothing here knows what a file holds (text decoding belongs to Text.h, INI to IniProfile.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::platform {

struct FileAttributes {
  bool exists = false;
  bool isDirectory = false;
  bool readOnly = false;    // the owner write bit is clear
  bool hidden = false;      // the name starts with '.'
  std::uintmax_t size = 0;  // bytes of a regular file; 0 for anything else
};

// The attributes of `path`, following symbolic links; a missing path gives exists == false and
// nothing else set.
FileAttributes fileAttributes(const std::filesystem::path& path);

// Read-only takes away every write bit; writable gives the owner write bit back (which is what
// fileAttributes reads). False when the path is missing or its mode cannot be changed.
bool setReadOnly(const std::filesystem::path& path, bool readOnly);

// Makes a file writable the way clearing its read-only attribute does, touching its mode only
// when it needs it: a file that carries no read-only attribute and that this process may write is
// left exactly as it is (its owner may be someone else, who alone could change the mode);
// any other gets its owner write bit back. False when the path is missing or the bit cannot be
// given back.
bool makeWritable(const std::filesystem::path& path);

// Every regular file (or link to one) of the folder that is not hidden, names only, sorted
// without regard to case (lessIgnoreCase): what a file list control shows. Empty for a missing
// or unreadable folder. Entries are stat-ed only when the folder entry does not tell their kind.
std::vector<std::string> listFolderFiles(const std::filesystem::path& folder);
// The same rules for the subfolders (or links to folders) of the folder; "." and ".." are never
// listed.
std::vector<std::string> listSubfolders(const std::filesystem::path& folder);

enum class RenameResult { Renamed, TargetExists, Failed };

// Renames `from` to `to` without ever replacing an existing `to` (renameat2 RENAME_NOREPLACE,
// falling back to link() + unlink() where the file system refuses the flag).
RenameResult renameNoOverwrite(const std::filesystem::path& from, const std::filesystem::path& to);

// The bytes of a file; std::nullopt when it is missing, a folder or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Writes `bytes` to a fresh, uniquely named hidden temporary file in the target's folder
// (platform/WriteTemps.h: locked while the write lasts), flushes it to the disk and renames it
// over the target, so the target holds either its old bytes or the
// new ones, never half of them. A link is followed and its target replaced. An existing target
// keeps its permission bits; a new one gets 0666 less the umask. Fails (target untouched, temp
// file removed) when the folder cannot be written, the target is a folder, or the target is
// read-only (no owner write bit), as the original platform refuses to write a read-only file.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The lexically normal form of a folder path with no trailing separator, except for the root "/".
std::filesystem::path normaliseFolder(const std::filesystem::path& folder);

}  // namespace vantro::platform

/*
 * Answers both questions in FileExists: a folder by listing its files, anything else by its
 * attributes and type; FolderHasFiles only adds the slash first.
 */
#include "jukebox/PathChecks.h"

#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace vantro::jukebox {

namespace fs = std::filesystem;

bool FolderHasFiles(std::string& path) {
  if (path.empty() || path.back() != '/') path += '/';
  return FileExists(path);
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  const platform::FileAttributes attributes = platform::fileAttributes(path);
  if (!attributes.exists) return false;
  if (attributes.isDirectory) return !platform::listFolderFiles(path).empty();
  // With `error` passed, a failed lookup gives false instead of throwing.
  std::error_code error;
  return !attributes.hidden && fs::is_regular_file(path, error);
}

}  // namespace vantro::jukebox

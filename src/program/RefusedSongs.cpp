#include "program/RefusedSongs.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/Text.h"

namespace vantro::program {

namespace fs = std::filesystem;

std::string refusedSongInWords(const fs::path& path) {
  const std::string name = "could not play " + path.filename().string() + ": ";
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return name + "the file is not there";
  if (fs::is_directory(status)) return name + "it is a folder, not a file";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::error_code why(errno, std::generic_category());
    return name + "the file cannot be read (" + platform::toLowerAscii(why.message()) + ")";
  }
  if (fs::file_size(path, error) == 0) return name + "the file is empty";
  return name + "the file is no MP3 the player can decode";
}

void RefusedSongs::refused(const std::string& path) {
  if (path.empty() || !tell_ || !told_.insert(path).second) return;
  tell_(refusedSongInWords(path));
}

}  // namespace vantro::program

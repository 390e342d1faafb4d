#include "jukebox/SongNames.h"

namespace vantro::jukebox {

namespace {

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string SplitPath(std::string_view path) {
  if (path.size() < 2) return {};
  // A drive prefix goes; otherwise a separator is put in front so the name always follows one.
  std::string text = path[1] == ':' ? std::string(path.substr(2)) : "__\\" + std::string(path);
  bool extensionSplit = false;
  std::size_t end = text.size();  // the name ends before the extension's dot
  for (std::size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == '.' && !extensionSplit) {
      extensionSplit = true;
      end = i;
    } else if ((c == '\\' || c == '/') && i + 1 < end) {
      return text.substr(i + 1, end - i - 1);
    }
  }
  return text.substr(0, end);
}

SongName SplitSongName(std::string_view name) {
  const std::size_t hyphen = name.find('-');
  if (hyphen == std::string_view::npos) return {};
  return {std::string(trimBlanks(name.substr(0, hyphen))),
          std::string(trimBlanks(name.substr(hyphen + 1)))};
}

std::string nowPlayingText(std::string_view word, const SongName& song) {
  return std::string(word) + song.title + "] Artist: [" + song.artist + "]";
}

}  // namespace vantro::jukebox

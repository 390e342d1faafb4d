// Song names from file names: the file name without folder and extension, and its split into
// artist and title at the first hyphen. Announcements take both from the file name, never from a
// tag inside the file.
#pragma once

#include <string>
#include <string_view>

namespace vantro::jukebox {

// The file name without folder and extension ("FILE" is the only part the program asks for).
// Both "\" and "/" separate folders; a name without a dot is returned whole; "" for a path
// shorter than two characters.
std::string SplitPath(std::string_view path);

struct SongName {
  std::string artist;
  std::string title;
};

// Artist and title around the first "-", blanks around each dropped; both "" without a hyphen.
SongName SplitSongName(std::string_view name);

// The now-playing line's text: word (ending in "[") + title + "] Artist: [" + artist + "]".
std::string nowPlayingText(std::string_view word, const SongName& song);

}  // namespace vantro::jukebox

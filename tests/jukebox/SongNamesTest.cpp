/*
 * Tables of inputs and expected texts for taking a song's path apart and announcing it. A path
 * gives a file name, the name gives artist and title, and those two fill the announcement.
 */
#include "jukebox/SongNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::jukebox {
namespace {

TEST(SplitPath, TakesTheFileNameWithoutFolderAndExtension) {
  struct Case {
    std::string path;
    std::string name;
  };
  // Only the last extension goes, so "a.b.mp3" keeps "a.b". A drive's colon ends the folder part
  // too, and a one-character path gives an empty name.
  const std::vector<Case> cases = {
      {"C:\\mp3\\Artist - Song.mp3", "Artist - Song"},
      {"/music/Artist - Song.mp3", "Artist - Song"},
      {"/music/a.b.mp3", "a.b"},
      {"Song.mp3", "Song"},
      {"/music/No Extension", "No Extension"},
      {"/music.d/Tune", "Tune"},  // a dot in a folder name is not an extension
      {"C:Tune.mp3", "Tune"},
      {"ab", "ab"},
      {"a", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitPath(c.path), c.name) << c.path;
}

TEST(SplitSongName, SplitsAtTheFirstHyphenAndTrimsBlanks) {
  struct Case {
    std::string name;
    std::string artist;
    std::string title;
  };
  // Without a hyphen both parts are empty; the name is not taken as the title.
  const std::vector<Case> cases = {
      {"Artist - Song", "Artist", "Song"},
      {"Ann-Bob-Cy", "Ann", "Bob-Cy"},
      {"Song", "", ""},
      {"-Song", "", "Song"},
      {"Band-", "Band", ""},
      {"The Band  -  A Song", "The Band", "A Song"},
      {"  -  ", "", ""},
  };
  for (const Case& c : cases) {
    const SongName song = SplitSongName(c.name);
    EXPECT_EQ(song.artist, c.artist) << c.name;
    EXPECT_EQ(song.title, c.title) << c.name;
  }
}

TEST(NowPlayingText, PutsTitleThenArtistInBrackets) {
  // The prefix brings its own opening bracket, and the artist comes first in SongName but last in
  // the text.
  EXPECT_EQ(nowPlayingText(" now playing [", {"Band", "Tune"}),
            " now playing [Tune] Artist: [Band]");
  EXPECT_EQ(nowPlayingText(" prev song [", {}), " prev song [] Artist: []");
}

}  // namespace
}  // namespace vantro::jukebox

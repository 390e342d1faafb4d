// The songs a fresh program directory gets, so the jukebox has something to play and be heard:
// three short tunes made by the tone synthesiser, encoded to MP3 (128 kbit/s, 44.1 kHz) with an
// ID3v1 tag naming artist and title, in files named "Artist - Title.mp3".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program/ToneSynth.h"

namespace vantro::program {

struct DemoSong {
  std::string artist;
  std::string title;
  Tune tune;

  std::string fileName() const { return artist + " - " + title + ".mp3"; }
  double seconds() const { return tuneSeconds(tune); }
};

const std::vector<DemoSong>& demoSongs();

// The song's MP3 file as bytes; nullopt when it cannot be encoded.
std::optional<std::string> demoSongFile(const DemoSong& song);

// Writes every demo song into `folder`, creating it when missing; each file is written whole or
// not at all. False when one cannot be made.
bool writeDemoSongs(const std::filesystem::path& folder);

}  // namespace vantro::program

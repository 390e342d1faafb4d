#include "program/DemoSongs.h"

#include <string_view>
#include <system_error>

#include "media/Mp3Encoder.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "windows/Id3v1.h"

namespace vantro::program {

namespace {

constexpr char kNoGenre = '\xFF';

// Notes of one beat each; 0 is a rest.
std::vector<Note> beats(std::initializer_list<int> keys, double each = 1) {
  std::vector<Note> notes;
  for (const int key : keys) notes.push_back({key, each});
  return notes;
}

std::vector<Note> joined(std::initializer_list<std::vector<Note>> parts) {
  std::vector<Note> notes;
  for (const auto& part : parts) notes.insert(notes.end(), part.begin(), part.end());
  return notes;
}

// C major in 4/4: a rising melody over a bass that moves once a bar.
Tune firstLight() {
  Voice melody{Wave::Sine, 0.4,
               joined({beats({72, 76, 79, 84, 83, 79, 76, 79, 81, 77, 74, 77}),
                       {{79, 2}, {76, 1}, {74, 1}},
                       beats({72, 76, 79, 84, 86, 84, 83, 81, 79, 77, 76, 74}),
                       {{72, 4}}})};
  Voice bass{Wave::Triangle, 0.25,
             beats({48, 48, 40, 40, 41, 41, 43, 43, 48, 48, 45, 45, 43, 43}, 2)};
  bass.notes.push_back({48, 4});
  return {120, {melody, bass}};
}

// A minor: broken chords in eighth notes, an octave of bass under each bar.
Tune secondWind() {
  auto bar = [](int root, int third, int fifth) {
    return beats({root, third, fifth, root + 12, third + 12, root + 12, fifth, third}, 0.5);
  };
  Voice arpeggio{Wave::Triangle, 0.35,
                 joined({bar(69, 72, 76),
                         bar(65, 69, 72),
                         bar(67, 71, 74),
                         beats({64, 68, 71}, 0.5),
                         {{76, 2.5}},
                         bar(69, 72, 76),
                         bar(65, 69, 72),
                         bar(62, 65, 69),
                         beats({64, 68, 71}, 0.5),
                         {{69, 2.5}}})};
  Voice bass{Wave::Sine, 0.3, beats({45, 41, 43, 40, 45, 41, 38, 45}, 4)};
  return {112, {arpeggio, bass}};
}

// G major waltz: a tune over oom-pah-pah.
Tune thirdTime() {
  Voice melody{
      Wave::Organ, 0.35, {{74, 2}, {71, 1}, {67, 3}, {72, 2}, {76, 1}, {74, 3}, {71, 1}, {72, 1},
                          {74, 1}, {76, 2}, {72, 1}, {69, 2}, {71, 1}, {69, 3}, {74, 2}, {78, 1},
                          {79, 2}, {76, 1}, {74, 1}, {71, 1}, {69, 1}, {67, 3}}};
  // One bar per chord: G G C G G C D D D C D G.
  const int roots[] = {43, 43, 48, 43, 43, 48, 50, 50, 50, 48, 50, 43};
  Voice bass{Wave::Triangle, 0.25, {}};
  Voice chords{Wave::Sine, 0.12, {}};
  for (const int root : roots) {
    bass.notes.push_back({root, 1});
    bass.notes.push_back({0, 2});
    const int pah = root == 43 ? 59 : root == 48 ? 64 : 57;  // B, E or A above the bass
    chords.notes.push_back({0, 1});
    chords.notes.push_back({pah, 1});
    chords.notes.push_back({pah, 1});
  }
  return {144, {melody, bass, chords}};
}

// Fields padded with NUL bytes, so the tag editor reads them without trailing blanks.
std::string tagField(std::string_view utf8, std::size_t width) {
  std::string bytes = platform::utf8ToCp1252(utf8);
  bytes.resize(width, '\0');
  return bytes;
}

std::string id3v1Tag(const DemoSong& song) {
  namespace id3v1 = windows::id3v1;
  return "TAG" + tagField(song.title, id3v1::kTitle.width) +
         tagField(song.artist, id3v1::kArtist.width) +
         tagField("vantro demo songs", id3v1::kAlbum.width) + tagField("", id3v1::kYear.width) +
         tagField("", id3v1::kComment.width) + kNoGenre;
}

}  // namespace

const std::vector<DemoSong>& demoSongs() {
  static const std::vector<DemoSong> songs = {
      {"Demo Band", "First Light", firstLight()},
      {"Demo Band", "Second Wind", secondWind()},
      {"The Examples", "Third Time", thirdTime()},
  };
  return songs;
}

std::optional<std::string> demoSongFile(const DemoSong& song) {
  const std::vector<std::int16_t> samples = renderTune(song.tune);
  std::optional<std::string> mp3 = media::encodeMp3(samples, {kToneSampleRate, 1, 128});
  if (mp3) *mp3 += id3v1Tag(song);
  return mp3;
}

bool writeDemoSongs(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool written = std::filesystem::is_directory(folder, error);
  for (const DemoSong& song : demoSongs()) {
    const std::optional<std::string> bytes = demoSongFile(song);
    written = bytes && platform::writeFileAtomically(folder / song.fileName(), *bytes) && written;
  }
  return written;
}

}  // namespace vantro::program

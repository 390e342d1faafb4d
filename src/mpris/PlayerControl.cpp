#include "mpris/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "jukebox/SongNames.h"

namespace vantro::mpris {

namespace {

constexpr double kMicroseconds = 1e6;
// Past this a length or position is taken for nonsense rather than converted (about 11 days).
constexpr double kLongestSeconds = 1e6;
constexpr int kLevelZero = -2500;  // the room's level 0; its levels are 25 hundredths apart
constexpr int kLevels = 100;

std::int64_t microseconds(double seconds) {
  if (!(seconds > 0) || seconds > kLongestSeconds) return 0;
  return static_cast<std::int64_t>(std::llround(seconds * kMicroseconds));
}

}  // namespace

PlayerSnapshot songSnapshot(const TrackedPlayer& player) {
  PlayerSnapshot snapshot;
  snapshot.playback = player.playback();
  snapshot.track = player.loads();
  snapshot.path = player.FileName();
  if (!snapshot.path.empty()) {
    const jukebox::SongName song = jukebox::SplitSongName(jukebox::SplitPath(snapshot.path));
    snapshot.title = song.title;
    snapshot.artist = song.artist;
    snapshot.lengthMicroseconds = microseconds(player.Duration());
  }
  snapshot.volume = player.Mute() ? 0.0 : volumeFraction(player.Volume());
  return snapshot;
}

std::int64_t positionOf(const TrackedPlayer& player) {
  return microseconds(player.CurrentPosition());
}

double volumeFraction(int hundredthsOfDecibel) {
  const double fraction = static_cast<double>(hundredthsOfDecibel - kLevelZero) / -kLevelZero;
  return std::clamp(fraction, 0.0, 1.0);
}

int volumeLevel(double fraction) {
  if (!(fraction > 0)) return 0;
  if (fraction >= 1) return kLevels;
  return static_cast<int>(std::lround(fraction * kLevels));
}

}  // namespace vantro::mpris

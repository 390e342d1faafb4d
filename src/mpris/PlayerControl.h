// One of the program's players as the desktop's media controls see it: what it plays and what it
// can do now, and the actions of the media keys. The session bus (MprisObject) reads and drives
// it; it knows nothing of the bus.
#pragma once

#include <cstdint>
#include <string>

#include "mpris/TrackedPlayer.h"

namespace vantro::mpris {

struct PlayerSnapshot {
  Playback playback = Playback::Stopped;
  std::uint64_t track = 0;  // changes with every song loaded; 0: none yet
  std::string path;         // the song's file; "" when nothing is loaded
  std::string title;        // as the program announces the song
  std::string artist;
  std::int64_t lengthMicroseconds = 0;  // 0 when unknown
  double volume = 1.0;                  // 0 to 1
  bool canPlay = false;
  bool canPause = false;
  bool canGoNext = false;
  bool canGoPrevious = false;
  bool canSeek = false;

  bool operator==(const PlayerSnapshot&) const = default;
};

class PlayerControl {
 public:
  virtual ~PlayerControl() = default;

  virtual PlayerSnapshot snapshot() const = 0;
  // Where the song is, in microseconds; 0 when nothing is loaded.
  virtual std::int64_t positionMicroseconds() const = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  void playPause() {
    if (snapshot().playback == Playback::Playing) {
      pause();
    } else {
      play();
    }
  }
  virtual void stop() = 0;
  virtual void next() = 0;
  virtual void previous() = 0;
  // To a place in the current song; past its end is the next song, as media keys expect.
  virtual void seekTo(std::int64_t microseconds) = 0;
  // 0 to 1.
  virtual void setVolume(double volume) = 0;
};

// What the snapshot of a tracked player says for its song: path, announced names, length, volume.
PlayerSnapshot songSnapshot(const TrackedPlayer& player);
std::int64_t positionOf(const TrackedPlayer& player);

// The player's volume (hundredths of a decibel, 0 loudest) as the room's volume levels see it:
// level 0 (-2500) and below is 0, the loudest is 1.
double volumeFraction(int hundredthsOfDecibel);
// The room's volume level, 0 to 100, nearest to a fraction.
int volumeLevel(double fraction);

}  // namespace vantro::mpris

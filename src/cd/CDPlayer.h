// The CD player control of the bot window: nine operations without arguments. The program keeps
// no CD state of its own; every value is asked of the player each time. An operation that cannot
// be done (no drive, no disc, the tray open, no next track) throws CdFailed, so the command's
// step is skipped and its reply still goes out.
#pragma once

#include <stdexcept>
#include <string>

namespace vantro::cd {

class CdFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CDPlayer {
 public:
  virtual ~CDPlayer() = default;

  // Plays the disc from its first audio track.
  virtual void PlayCd() = 0;
  // Stops playing; the current track stays where it was.
  virtual void StopCd() = 0;
  // Moves to the next audio track (playing on when it was playing); fails at the last one.
  virtual void NextTrack() = 0;
  // Moves to the previous audio track; at the first one, starts it again.
  virtual void PreviousTrack() = 0;
  // The number of the current track, in decimal ("3").
  virtual std::string CurrentTrack() = 0;
  virtual void CloseDoor() = 0;
  // Opens the tray; playing stops.
  virtual void OpenDoor() = 0;
  // The playing time of the disc's audio tracks, minutes and seconds ("47:12").
  virtual std::string TotalLength() = 0;
  // The number of tracks on the disc.
  virtual int TrackCount() = 0;
};

}  // namespace vantro::cd

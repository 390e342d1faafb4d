// The media player the jukebox and the player window drive: load an MP3 by path, play, pause,
// stop, seek, volume and mute, and one notify event. Positions and lengths are seconds as real
// numbers; the volume is in hundredths of a decibel, 0 loudest. A call the player refuses throws
// MediaRefused, so the caller's step is skipped; it never crashes the program. Every backend keeps
// this contract exactly, so the jukebox behaves the same in a scenario and with sound.
//
// Nothing loaded (at first, after the empty path, after a refused load): FileName() is "",
// Duration() and CurrentPosition() are -1; Play, Pause, Stop and setCurrentPosition are refused;
// setVolume and setMute work as always.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace vantro::media {

class MediaRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Event codes of the notify event.
inline constexpr int kNotifyComplete = 1;  // the song played to its end

class MediaPlayer {
 public:
  // The notify event: an event code and two parameters, raised on the event loop's thread.
  using Notify = std::function<void(int code, int parameter1, int parameter2)>;

  static constexpr int kLoudest = 0;
  static constexpr int kQuietest = -10000;

  virtual ~MediaPlayer() = default;

  // Loads a file, stopped at its start; its length is known at once. A file from which the decoder
  // gets no audio (missing, not an MP3, a folder...) is refused: the previous song stops and is
  // closed, so nothing is loaded, and then the call throws. The empty path closes the file and is
  // not refused.
  virtual void setFileName(const std::string& path) = 0;
  // Exactly the path last loaded ("" when none).
  virtual std::string FileName() const = 0;

  // Starts the loaded file from the position it is stopped at (0 after a load or Stop, or where a
  // seek put it), resumes after Pause, starts again from 0 after the song played to its end; a
  // no-op while playing.
  virtual void Play() = 0;
  // Holds playback at the current position; a no-op while not playing.
  virtual void Pause() = 0;
  // Ends playback and rewinds to 0; the file stays loaded and its length readable.
  virtual void Stop() = 0;

  // Seconds; -1 when nothing is loaded.
  virtual double Duration() const = 0;
  // Seconds, what the listener hears; -1 when nothing is loaded. After a song played to its end
  // it stays at Duration until the next Play, Stop, seek or load.
  virtual double CurrentPosition() const = 0;
  // Moves to `seconds` (0 to Duration), playing on from there while playing; after the end or
  // while stopped or paused, it says where the next Play starts. Refused outside the song.
  virtual void setCurrentPosition(double seconds) = 0;

  // Hundredths of a decibel from -10000 to 0; anything else is refused. Volume and mute are the
  // player's own, kept across loads and apart from each other.
  virtual void setVolume(int volume) = 0;
  virtual int Volume() const = 0;
  virtual void setMute(bool mute) = 0;
  virtual bool Mute() const = 0;

  // Raised once, on the event loop's thread, when a song plays to its end (kNotifyComplete, 0, 0).
  // The handler may load and play another song, or destroy the player.
  Notify DVDNotify;
};

}  // namespace vantro::media

// The media player the jukebox and the player window drive: load an MP3 by path, play, pause,
// stop, seek, volume and mute, and one notify event. Positions and lengths are seconds as real
// numbers, -1 when nothing is loaded; the volume is in hundredths of a decibel, 0 loudest. A call
// the player refuses (a missing or broken file, a value out of range) throws MediaRefused, so the
// caller's step is skipped; it never crashes the program.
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

  // Loads a file, stopped at its start; its length is known at once. A file that cannot be
  // played is refused and what was loaded before stays loaded. The empty path closes the file:
  // nothing is loaded afterwards.
  virtual void setFileName(const std::string& path) = 0;
  // Exactly the path last loaded ("" when none).
  virtual std::string FileName() const = 0;

  // Starts the loaded file from the beginning, or resumes after Pause. Refused when nothing is
  // loaded.
  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Ends playback; the length stays readable and the next Play starts from the beginning.
  virtual void Stop() = 0;

  // Seconds; -1 when nothing is loaded.
  virtual double Duration() const = 0;
  // Seconds; -1 when nothing is loaded. After a song played to its end it stays at Duration
  // until the next Play, Stop or load.
  virtual double CurrentPosition() const = 0;
  // Refused when nothing is loaded or the position lies outside the song.
  virtual void setCurrentPosition(double seconds) = 0;

  // Hundredths of a decibel from -10000 to 0; anything else is refused.
  virtual void setVolume(int volume) = 0;
  virtual int Volume() const = 0;
  virtual void setMute(bool mute) = 0;
  virtual bool Mute() const = 0;

  // Raised once when a song plays to its end (kNotifyComplete, 0, 0).
  Notify DVDNotify;
};

}  // namespace vantro::media

// A media player that makes no sound: its position is read off the event loop's clock, so songs
// play in virtual time in scenarios and tests exactly as long as the real files last. It reads
// lengths with readMp3Duration, which opens files with the real player's decoder set-up, so it
// refuses the same files the real player refuses and plays the others for exactly as long; it
// must never sleep, start a thread or touch an audio device. It keeps the contract of
// MediaPlayer.h to the letter, as the real player does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/MediaPlayer.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::media {

class VirtualMediaPlayer final : public MediaPlayer {
 public:
  explicit VirtualMediaPlayer(platform::EventLoop& loop);
  VirtualMediaPlayer(const VirtualMediaPlayer&) = delete;
  VirtualMediaPlayer& operator=(const VirtualMediaPlayer&) = delete;

  void setFileName(const std::string& path) override;
  std::string FileName() const override { return path_; }

  void Play() override;
  void Pause() override;
  void Stop() override;

  double Duration() const override { return duration_; }
  double CurrentPosition() const override;
  void setCurrentPosition(double seconds) override;

  void setVolume(int volume) override;
  int Volume() const override { return volume_; }
  void setMute(bool mute) override { mute_ = mute; }
  bool Mute() const override { return mute_; }

 private:
  enum class State { Stopped, Paused, Playing, Ended };

  bool loaded() const { return duration_ >= 0; }
  void requireLoaded(const char* what) const;
  void startPlaying(double from);
  void onEnd(std::uint64_t generation);

  platform::EventLoop& loop_;
  // The scheduled ends; cancelled with the player.
  platform::OwnedWork work_{loop_};
  // Bumped whenever the timing changes, so an end scheduled before is recognised as stale.
  std::uint64_t generation_ = 0;

  std::string path_;
  double duration_ = -1;
  State state_ = State::Stopped;
  double held_ = 0;         // the position while not playing
  double startedFrom_ = 0;  // while playing: the position and loop time it started at
  double startedAt_ = 0;
  int volume_ = kLoudest;
  bool mute_ = false;
};

}  // namespace vantro::media

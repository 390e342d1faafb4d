// A media player that knows its playback state and says when it changes: every call passes on
// unchanged, and the listener hears each load, play, pause, stop, seek, volume change and the
// song's end, after the player took it. The interface of a player has no state to ask, so this
// is where "playing", "paused" and "stopped" are kept for the desktop's media controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/MediaPlayer.h"

namespace vantro::app::mpris {

enum class Playback { Stopped, Playing, Paused };

enum class PlayerChange { State, Seeked };

class TrackedPlayer final : public media::MediaPlayer {
 public:
  using Listener = std::function<void(PlayerChange)>;

  explicit TrackedPlayer(std::unique_ptr<media::MediaPlayer> inner);

  // The listener is held weakly: whoever listens may go before the player.
  void listen(std::weak_ptr<Listener> listener) { listener_ = std::move(listener); }

  Playback playback() const { return playback_; }
  // Counts the loads, so each song loaded is a track of its own even when the path repeats.
  std::uint64_t loads() const { return loads_; }

  void setFileName(const std::string& path) override;
  std::string FileName() const override { return inner_->FileName(); }
  void Play() override;
  void Pause() override;
  void Stop() override;
  double Duration() const override { return inner_->Duration(); }
  double CurrentPosition() const override { return inner_->CurrentPosition(); }
  void setCurrentPosition(double seconds) override;
  void setVolume(int volume) override;
  int Volume() const override { return inner_->Volume(); }
  void setMute(bool mute) override;
  bool Mute() const override { return inner_->Mute(); }

 private:
  void tell(PlayerChange change);

  std::unique_ptr<media::MediaPlayer> inner_;
  std::weak_ptr<Listener> listener_;
  Playback playback_ = Playback::Stopped;
  std::uint64_t loads_ = 0;
};

}  // namespace vantro::app::mpris

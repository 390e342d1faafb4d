// A media player that knows its playback state and says when it changes: every call passes on
// unchanged, and the listener hears each load, play, pause, stop, seek, volume change and the
// song's end, after the player took it. The interface of a player has no state to ask, so this
// is where "playing", "paused" and "stopped" are kept for the desktop's media controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/ForwardingPlayer.h"

namespace vantro::mpris {

enum class Playback { Stopped, Playing, Paused };

enum class PlayerChange { State, Seeked };

class TrackedPlayer final : public media::ForwardingPlayer {
 public:
  using Listener = std::function<void(PlayerChange)>;

  explicit TrackedPlayer(std::unique_ptr<media::MediaPlayer> inner);

  // The listener is held weakly: whoever listens may go before the player.
  void listen(std::weak_ptr<Listener> listener) { listener_ = std::move(listener); }

  Playback playback() const { return playback_; }
  // Counts the loads, so each song loaded is a track of its own even when the path repeats.
  std::uint64_t loads() const { return loads_; }

 private:
  void loaded() override { load(); }
  void refused(const std::string&) override { load(); }
  void played() override { set(Playback::Playing); }
  void paused() override;
  void stopped() override { set(Playback::Stopped); }
  void moved() override { tell(PlayerChange::Seeked); }
  void volumeSet() override { tell(PlayerChange::State); }
  void muteSet() override { tell(PlayerChange::State); }
  void ended() override { set(Playback::Stopped); }

  void load();
  void set(Playback playback);
  void tell(PlayerChange change);

  std::weak_ptr<Listener> listener_;
  Playback playback_ = Playback::Stopped;
  std::uint64_t loads_ = 0;
};

}  // namespace vantro::mpris

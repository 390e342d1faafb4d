// A CD player without a drive, for scenarios and tests: a disc described by its track lengths,
// playing on the event loop's clock. It plays on from track to track and stops at the end of the
// disc (the current track going back to the first). A track change may take time, as a real
// drive's seek does: until it is done the current track is still the one being left. It tells
// what it does as event lines: "cd play 1", "cd track 2", "cd stop", "cd end", "cd door open",
// "cd door close".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cd/CDPlayer.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::cd {

struct VirtualDisc {
  std::vector<double> trackSeconds;  // one entry per track, each a positive length
};

struct VirtualDrive {
  bool present = false;             // false: no drive at all, every operation fails
  std::optional<VirtualDisc> disc;  // in the tray; nullopt: an empty tray
  double trackChangeSeconds = 0.0;  // how long NextTrack and PreviousTrack take
};

class VirtualCdPlayer final : public CDPlayer {
 public:
  VirtualCdPlayer(platform::EventLoop& loop, VirtualDrive drive,
                  std::function<void(const std::string&)> event);

  void PlayCd() override;
  void StopCd() override;
  void NextTrack() override;
  void PreviousTrack() override;
  std::string CurrentTrack() override;
  void CloseDoor() override;
  void OpenDoor() override;
  std::string TotalLength() override;
  int TrackCount() override;

 private:
  const VirtualDisc& readableDisc() const;
  int tracks() const;
  // Goes to `track` now or once the drive's change time has passed.
  void changeTo(int track);
  void arrive(int track);
  // Plans the next thing that happens by itself: a change arriving or a track ending.
  void schedule();
  void wake(std::uint64_t generation);
  void tell(const std::string& what) const;

  platform::EventLoop& loop_;
  VirtualDrive drive_;
  std::function<void(const std::string&)> event_;
  // The scheduled track ends; cancelled with the player.
  platform::OwnedWork work_{loop_};

  bool doorOpen_ = false;
  bool playing_ = false;
  int current_ = 1;
  double trackStartedAt_ = 0;   // loop time the current track began playing
  std::optional<int> pending_;  // a change under way, to this track
  double pendingAt_ = 0;        // when it arrives
  std::uint64_t generation_ = 0;
};

}  // namespace vantro::cd

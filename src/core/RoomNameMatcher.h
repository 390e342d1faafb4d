// The room-name matcher: a pair of timers that keep a copy of the room's people (List9) and find
// the last of them whose screen name holds a partial name (Text1 in, Text2 out), so the immune
// list can take a name typed in part. Timer8 refills List9, Timer7 matches, every 667 ms from
// start-up. While neither the room's people nor the found name change, the timers rest and only
// look every few seconds; a new partial name wakes them and is matched at once.
#pragma once

#include <string>

#include "core/Bot.h"
#include "platform/EventLoop.h"

namespace vantro::core {

class RoomNameMatcher {
 public:
  static constexpr double kTickSeconds = 0.667;
  static constexpr int kStillTicksBeforeRest = 3;
  static constexpr double kRestingTickSeconds = 5.0;

  explicit RoomNameMatcher(core::Bot& bot);
  RoomNameMatcher(const RoomNameMatcher&) = delete;
  RoomNameMatcher& operator=(const RoomNameMatcher&) = delete;

  // Sets the partial name to look for (Text1) and matches it against the room at once.
  void lookFor(const std::string& partial);
  bool resting() const { return Timer7.interval() > kTickSeconds; }

  platform::Timer Timer8;  // refills List9 with the room's people
  platform::Timer Timer7;  // sets Text2 to the last entry of List9 holding Text1

 private:
  void Timer8_Timer();
  void Timer7_Timer();
  // Wakes the timers when a look changed something, and lets them rest after a few that did not.
  void noteLook(bool changed);
  void setInterval(double seconds);

  core::Bot& bot_;
  int stillLooks_ = 0;
};

}  // namespace vantro::core

// The room-name matcher: a pair of timers that keep a copy of the room's people (List9) and find
// the last of them whose screen name holds a partial name (Text1 in, Text2 out), so the immune
// list can take a name typed in part. Timer8 refills List9, Timer7 matches, every 667 ms from
// start-up to the end, whatever the commands do: imm only writes Text1 and waits.
//
// Every tick is cheap: Timer8 looks at the client's list without letting events run, and a look
// that finds it as the last one did changes nothing; Timer7 matches only when the people, the
// partial name or the found name changed since it last matched.
#pragma once

#include <cstdint>
#include <string>

#include "client/ClientWindows.h"
#include "core/Bot.h"
#include "platform/EventLoop.h"

namespace vantro::core {

class RoomNameMatcher {
 public:
  static constexpr double kTickSeconds = 0.667;

  explicit RoomNameMatcher(core::Bot& bot);
  RoomNameMatcher(const RoomNameMatcher&) = delete;
  RoomNameMatcher& operator=(const RoomNameMatcher&) = delete;

  // The timers' ticks; public so a benchmark can time one.
  void Timer8_Timer();
  void Timer7_Timer();

  platform::Timer Timer8;  // refills List9 with the room's people
  platform::Timer Timer7;  // sets Text2 to the last entry of List9 holding Text1

 private:
  core::Bot& bot_;
  client::RoomPeopleLook lastLook_;
  // Kept between looks so an unchanged look allocates nothing.
  client::RoomPeopleLook look_;
  bool looked_ = false;
  // Counts the refills of List9; Timer7 notes which one it matched against.
  std::uint64_t peopleRead_ = 0;
  std::uint64_t matchedPeople_ = 0;
  std::string matchedPartial_;
  std::string leftFound_;
  bool matched_ = false;
};

}  // namespace vantro::core

// Idle mode: while the user is away, every idle tick (20 seconds, counted as a minute) refreshes
// the transfer labels, counts the current idling, tells the room as the check boxes choose and
// adds the minute to the all-time totals in idle.ini. `idle` and `xidle` start and stop it;
// `time`, `xtime`, `idlestats` and `xidlestats` set the check boxes; `brgidle` brags the totals.
#pragma once

#include <string>

#include "core/Bot.h"
#include "platform/EventLoop.h"

namespace vantro::idle {

inline constexpr const char* kRestartQuestion =
    "are you sure you want to start over your idling session?";
inline constexpr const char* kNoReason = "<~~ didnt put a reason";

class IdleMode {
 public:
  static constexpr double kTickSeconds = 20.0;

  explicit IdleMode(core::Bot& bot);
  IdleMode(const IdleMode&) = delete;
  IdleMode& operator=(const IdleMode&) = delete;

  platform::Timer idle;  // the idle tick

  void goIdle(const core::CommandLine& line);
  void stopIdling();
  // Sets the stats and timer check boxes and tells the room.
  void chooseLines(int stats, int timer, const std::string& reply);
  void bragTotals();
  void idle_Timer();

 private:
  core::Bot& bot_;
};

void bindIdleCommands(IdleMode& idleMode, core::Bot& bot);

}  // namespace vantro::idle

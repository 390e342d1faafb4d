// The simulated chat client on a virtual clock: the event loop, the window services and processes
// it runs on, and the client, not started yet.
#pragma once

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/SimClient.h"

namespace vantro::testing_support {

struct SimClientParts {
  // Work still waiting ends before the client it uses goes.
  ~SimClientParts() { loop.unwindWaits(); }

  platform::EventLoop loop{platform::ClockKind::Virtual};
  platform::WindowSystem windows{loop};
  platform::Processes processes;
  sim::SimClient client{loop, windows, processes};
};

}  // namespace vantro::testing_support

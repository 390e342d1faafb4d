// How long the program waits on the chat client, and how often it tries, where the client might
// never answer. Each bound has a generous default; the program's [limits] settings replace them.
#pragma once

namespace vantro::client {

struct ClientBounds {
  // Seconds any wait for a client window, menu or dialog may last.
  double windowSeconds = 30.0;
  // Attempts to enter a room that keeps refusing.
  int roomAttempts = 200;
  // Passes of the loop that works a member window's ignore switch.
  int switchPasses = 20;
};

}  // namespace vantro::client

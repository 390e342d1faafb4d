// How a view hands a person's action to its model. The desktop queues it on the program's loop,
// so a handler that waits or ends the program never runs inside the toolkit's own event handler;
// tests run it at once.
#pragma once

#include <functional>

namespace vantro::views {

using Action = std::function<void()>;
using Dispatch = std::function<void(Action)>;

inline Dispatch runAtOnce() {
  return [](const Action& action) { action(); };
}

}  // namespace vantro::views

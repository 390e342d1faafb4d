#include "irc/SendQueue.h"

#include <algorithm>

namespace vantro::irc {

bool SendQueue::push(std::string line, double now, bool text) {
  lines_.push_back({std::move(line), now, text});
  return dropOldest();
}

bool SendQueue::pushAhead(std::string line, double now) {
  const auto at = std::find_if(lines_.begin(), lines_.end(),
                               [](const Waiting& w) { return w.text && !w.ahead; });
  lines_.insert(at, {std::move(line), now, true, true});
  return dropOldest();
}

bool SendQueue::dropOldest() {
  if (lines_.size() <= most_) return true;
  lines_.pop_front();
  return false;
}

void SendQueue::pushFront(std::string line, double now) {
  lines_.push_front({std::move(line), now, false});
}

std::size_t SendQueue::dropQueuedBefore(double before) {
  const std::size_t was = lines_.size();
  std::erase_if(lines_, [before](const Waiting& w) { return w.text && w.queuedAt < before; });
  return was - lines_.size();
}

}  // namespace vantro::irc

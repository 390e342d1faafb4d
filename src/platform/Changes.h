// Listeners of a model: any number of views (desktop windows, the terminal, a transcript) hear
// that a model changed and read what they show from it. A model owns its Changes and outlives its
// views; a view that goes away stops listening with the id it was given, so a closed window never
// leaves a dangling listener behind. Listeners may stop listening (or add others) while being
// told.
#pragma once

#include <functional>
#include <map>
#include <vector>

namespace vantro::platform {

class Changes {
 public:
  using Listener = std::function<void()>;

  int listen(Listener listener) {
    listeners_.emplace(++lastId_, std::move(listener));
    return lastId_;
  }
  void stopListening(int id) { listeners_.erase(id); }
  bool empty() const { return listeners_.empty(); }

  // Tells every listener there is when the call starts and is still listening when its turn
  // comes.
  void notify() {
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (const int id : ids) {
      const auto found = listeners_.find(id);
      if (found == listeners_.end()) continue;
      const Listener listener = found->second;
      listener();
    }
  }

 private:
  std::map<int, Listener> listeners_;
  int lastId_ = 0;
};

// Tells a model's listeners once the handler that changed it is left, however it is left; the
// first line of each public handler of a model.
class NotifyAtEnd {
 public:
  explicit NotifyAtEnd(Changes& changes) : changes_(changes) {}
  ~NotifyAtEnd() { changes_.notify(); }
  NotifyAtEnd(const NotifyAtEnd&) = delete;
  NotifyAtEnd& operator=(const NotifyAtEnd&) = delete;

 private:
  Changes& changes_;
};

}  // namespace vantro::platform

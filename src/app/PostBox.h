// Where a thread of the front end (a keyboard reader) hands its work to the loop; shut when the
// loop goes away, after which whatever is handed in is dropped.
#pragma once

#include <mutex>
#include <utility>

#include "platform/EventLoop.h"

namespace vantro::app {

class PostBox {
 public:
  explicit PostBox(platform::EventLoop& loop) : loop_(&loop) {}
  void post(platform::EventLoop::Task task) {
    std::lock_guard lock(mutex_);
    if (loop_ != nullptr) loop_->postFromAnyThread(std::move(task));
  }
  void shut() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
  }

 private:
  std::mutex mutex_;
  platform::EventLoop* loop_;
};

}  // namespace vantro::app

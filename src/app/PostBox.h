// Where a reader thread hands its lines to the loop; shut when the loop goes away, so a reader
// still blocked on its input can outlive the loop.
#pragma once

#include <mutex>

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

// Where another thread (a keyboard reader, a network connection) hands its work to the loop; shut
// when the loop goes away, after which whatever is handed in is dropped.
#pragma once

#include <mutex>
#include <utility>

#include "platform/EventLoop.h"

namespace vantro::platform {

class PostBox {
 public:
  explicit PostBox(EventLoop& loop) : loop_(&loop) {}
  void post(EventLoop::Task task) {
    std::lock_guard lock(mutex_);
    if (loop_ != nullptr) loop_->postFromAnyThread(std::move(task));
  }
  void shut() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
  }

 private:
  std::mutex mutex_;
  EventLoop* loop_;
};

}  // namespace vantro::platform

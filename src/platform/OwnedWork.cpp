#include "platform/OwnedWork.h"

namespace vantro::platform {

EventLoop::Task OwnedWork::guarded(EventLoop::Task task) const {
  return [token = std::weak_ptr<const Token>(token_), task = std::move(task)] {
    if (!token.expired()) task();
  };
}

void OwnedWork::post(EventLoop::Task task) {
  if (cancelled()) return;
  loop_.post(guarded(std::move(task)));
}

void OwnedWork::postDelayed(double delaySeconds, EventLoop::Task task) {
  postAt(loop_.dueAfter(delaySeconds), std::move(task));
}

void OwnedWork::postAt(double when, EventLoop::Task task) {
  if (cancelled()) return;
  // No guard of its own: the loop looks at the token just before it runs the task.
  loop_.postOwnedAt(when, token_, std::move(task));
}

void OwnedWork::cancel() {
  token_.reset();
  // Waits for another thread inside Poster::post, so nothing reaches the loop after this.
  if (postBox_) postBox_->shut();
}

OwnedWork::Poster OwnedWork::poster() {
  if (!postBox_) {
    postBox_ = std::make_shared<PostBox>(loop_);
    if (cancelled()) postBox_->shut();
  }
  return Poster(postBox_, token_);
}

void OwnedWork::Poster::post(EventLoop::Task task) const {
  box_->post([token = token_, task = std::move(task)] {
    if (!token.expired()) task();
  });
}

}  // namespace vantro::platform

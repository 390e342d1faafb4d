// Work a class hands to the event loop on its own behalf, owned by that class ("make the work a
// member", as with Timer): posted work, delayed work and callbacks handed to someone else, none of
// which may run once the class is gone. Its destructor cancels everything still pending. Work goes
// to the loop as if posted there directly, in the same order (platform/EventLoop.h); cancelled
// delayed work leaves the loop's queue unrun.
//
// Threads. An OwnedWork is made, used and destroyed on the loop's thread, and the callables bind()
// makes are called there too. Another thread (a network connection's I/O thread) gets a Poster
// instead: a copyable handle that hands work to the loop from any thread, and may be copied and
// dropped there. What a Poster hands in after the work was cancelled is dropped, and what it
// handed in before and is still queued does not run. cancel() returns only once no other thread
// is inside Poster::post, so the loop may go after it.
#pragma once

#include <memory>
#include <utility>

#include "platform/EventLoop.h"
#include "platform/PostBox.h"

namespace vantro::platform {

class OwnedWork {
 public:
  explicit OwnedWork(EventLoop& loop) : loop_(loop) {}
  ~OwnedWork() { cancel(); }
  OwnedWork(const OwnedWork&) = delete;
  OwnedWork& operator=(const OwnedWork&) = delete;

  EventLoop& loop() const { return loop_; }

  // As EventLoop's post, postDelayed and postAt; nothing once cancelled.
  void post(EventLoop::Task task);
  void postDelayed(double delaySeconds, EventLoop::Task task);
  void postAt(double when, EventLoop::Task task);

  // `callback` as a callable that does nothing once the work is cancelled: an answer handed to
  // someone who may call it later, when its asker may be gone.
  template <typename Callback>
  auto bind(Callback callback) const {
    return [token = std::weak_ptr<const Token>(token_),
            callback = std::move(callback)](auto&&... arguments) mutable {
      if (!token.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
  }

  // Cancels everything pending, and whatever is posted, bound or handed in from now on. The
  // destructor does it; an owner calls it first when its own destructor must stop other threads
  // handing in work before it takes itself apart.
  void cancel();
  bool cancelled() const { return token_ == nullptr; }

  class Poster {
   public:
    // Any thread: queues `task` to run on the loop's thread unless the work is cancelled first.
    void post(EventLoop::Task task) const;

   private:
    friend class OwnedWork;
    Poster(std::shared_ptr<PostBox> box, std::weak_ptr<const void> token)
        : box_(std::move(box)), token_(std::move(token)) {}

    std::shared_ptr<PostBox> box_;
    std::weak_ptr<const void> token_;
  };
  // A handle for another thread; made on the loop's thread.
  Poster poster();

 private:
  struct Token {};

  // Wraps posted work: it may wait in the queue past its owner.
  EventLoop::Task guarded(EventLoop::Task task) const;

  EventLoop& loop_;
  // Expires on cancel(); everything posted or bound holds it weakly.
  std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
  // Made for the first Poster; shut on cancel().
  std::shared_ptr<PostBox> postBox_;
};

}  // namespace vantro::platform

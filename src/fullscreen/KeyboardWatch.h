// Wakes the loop when the keyboard has something, without polling: a thread of its own blocks in
// poll() on standard input and on a pipe that the signal handlers write to, and hands the loop a
// task for each (keys waiting, the terminal resized, the program asked to end). After "keys
// waiting" it blocks until the loop has read them all (`keysTaken`), so it never posts the same
// keys twice. It ends with its owner.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/OwnedWork.h"

namespace vantro::fullscreen {

class KeyboardWatch {
 public:
  struct Handlers {
    std::function<void()> keysWaiting;
    std::function<void()> resized;  // SIGWINCH
    std::function<void()> leave;    // SIGTERM, SIGHUP, SIGINT, or the terminal went away
  };

  KeyboardWatch(platform::EventLoop& loop, Handlers handlers);
  ~KeyboardWatch();
  KeyboardWatch(const KeyboardWatch&) = delete;
  KeyboardWatch& operator=(const KeyboardWatch&) = delete;

  // Called by the loop once it has read every key that was waiting.
  void keysTaken();

 private:
  void watch();

  platform::OwnedWork work_;
  platform::OwnedWork::Poster poster_ = work_.poster();
  Handlers handlers_;
  int pipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable taken_;
  bool waitingForLoop_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vantro::fullscreen

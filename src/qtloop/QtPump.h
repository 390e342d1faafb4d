// The loop's pump wherever Qt runs: Qt's event dispatcher takes in window events (on the desktop)
// and session bus messages (everywhere) and blocks when nothing is due, so every wait of the
// program handles them and an idle program sleeps inside Qt without polling. It needs only Qt's
// core application, so the terminal front ends use it too.
#pragma once

#include <QAbstractEventDispatcher>
#include <QTimer>

#include "platform/EventLoop.h"

namespace vantro::qtloop {

class QtPump : public platform::Pump {
 public:
  // Made on the thread that runs the loop, after the application object.
  QtPump();
  void runReady() override;
  void block(std::optional<std::chrono::steady_clock::time_point> until) override;
  void wake() override;

 private:
  QAbstractEventDispatcher* dispatcher_;  // the main thread's; woken from any thread
  QTimer deadline_;  // wakes a blocked dispatcher when the loop's next work falls due
};

}  // namespace vantro::qtloop

#include "qtloop/QtPump.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <limits>

namespace vantro::qtloop {

QtPump::QtPump() : dispatcher_(QAbstractEventDispatcher::instance(QThread::currentThread())) {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
}

void QtPump::runReady() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPump::block(std::optional<std::chrono::steady_clock::time_point> until) {
  if (until) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    const auto most = static_cast<long long>(std::numeric_limits<int>::max());
    deadline_.start(static_cast<int>(std::min<long long>(left.count(), most)));
  }
  if (dispatcher_ != nullptr) dispatcher_->processEvents(QEventLoop::WaitForMoreEvents);
  deadline_.stop();
}

void QtPump::wake() {
  if (dispatcher_ != nullptr) dispatcher_->wakeUp();
}

}  // namespace vantro::qtloop

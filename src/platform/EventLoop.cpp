#include "platform/EventLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Steps.h"

namespace vantro::platform {

struct EventLoop::TimerState {
  double interval = 0;
  bool enabled = false;
  bool running = false;
  bool dozing = false;
  bool fixedRate = false;
  double due = 0;
  // Counts the fresh intervals started, so a tick can tell that its callback started one.
  std::uint64_t armings = 0;
  std::uint64_t order = 0;
  Task callback;

  bool ticks() const { return enabled && !running && !dozing; }
};

namespace {

// Runs a clean-up however a scope is left (return or exception).
template <typename F>
class ScopeExit {
 public:
  explicit ScopeExit(F cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ~ScopeExit() { cleanUp_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F cleanUp_;
};

}  // namespace

EventLoop::EventLoop(ClockKind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {}

EventLoop::~EventLoop() = default;

double EventLoop::now() const {
  if (kind_ == ClockKind::Virtual) return virtualNow_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void EventLoop::post(Task task) {
  posted_.push_back(std::move(task));
}

void EventLoop::setPump(Pump* pump) {
  std::lock_guard lock(foreignMutex_);
  pump_ = kind_ == ClockKind::Real ? pump : nullptr;
}

void EventLoop::postFromAnyThread(Task task) {
  std::lock_guard lock(foreignMutex_);
  foreign_.push_back(std::move(task));
  // Woken under the lock, so the pump cannot be taken away meanwhile.
  if (pump_ != nullptr) pump_->wake();
  foreignWake_.notify_one();
}

double EventLoop::dueAfter(double delaySeconds) const {
  return now() + std::max(0.0, delaySeconds);
}

void EventLoop::postDelayed(double delaySeconds, Task task) {
  postAt(dueAfter(delaySeconds), std::move(task));
}

void EventLoop::postAt(double when, Task task) {
  addDelayed(when, Delayed{std::move(task), false, {}});
}

void EventLoop::postOwnedAt(double when, std::weak_ptr<const void> owner, Task task) {
  addDelayed(when, Delayed{std::move(task), true, std::move(owner)});
}

void EventLoop::addDelayed(double when, Delayed delayed) {
  // A time that is not a number would break the order of the queue: it means "now".
  if (std::isnan(when)) when = now();
  delayed_.emplace(std::make_pair(when, order_++), std::move(delayed));
}

void EventLoop::dropCancelledDelayed() {
  // Only the front is due first; entries further back go when they get there.
  while (!delayed_.empty() && delayed_.begin()->second.cancelled()) {
    delayed_.erase(delayed_.begin());
  }
}

void EventLoop::takeForeignTasks() {
  std::lock_guard lock(foreignMutex_);
  while (!foreign_.empty()) {
    posted_.push_back(std::move(foreign_.front()));
    foreign_.pop_front();
  }
}

bool EventLoop::pumpEvents() {
  Pump* pump = nullptr;
  {
    std::lock_guard lock(foreignMutex_);
    pump = pump_;
  }
  // The toolkit's events run as a step too: a click handled here is the person's work.
  if (pump != nullptr) runStep([pump] { pump->runReady(); });
  takeForeignTasks();
  bool ran = false;
  // Only the work queued before this pump: work posted by it waits for the next pump, so a task
  // that re-posts itself cannot starve the timers.
  for (std::size_t count = posted_.size(); count > 0 && !posted_.empty(); --count) {
    Task task = std::move(posted_.front());
    posted_.pop_front();
    ran = true;
    runStep(task);
  }
  const double current = now();
  ran = runDueDelayed(current) || ran;
  ran = runDueTimers(current) || ran;
  if (ran) ++busyPumps_;
  return ran;
}

bool EventLoop::runDueDelayed(double current) {
  bool ran = false;
  // Take one entry at a time: a task may add, run or cancel delayed work while it runs. Cancelled
  // work is dropped before each look at the front, so the time of the next due entry that a wait
  // reads after a pump is always that of live work.
  for (dropCancelledDelayed(); !delayed_.empty() && delayed_.begin()->first.first <= current;
       dropCancelledDelayed()) {
    auto node = delayed_.extract(delayed_.begin());
    ran = true;
    runStep(node.mapped().task);
  }
  return ran;
}

bool EventLoop::runDueTimers(double current) {
  std::vector<std::shared_ptr<TimerState>> due;
  std::erase_if(timers_, [](const std::weak_ptr<TimerState>& t) { return t.expired(); });
  for (const auto& weak : timers_) {
    auto timer = weak.lock();
    if (timer && timer->ticks() && timer->due <= current) due.push_back(timer);
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (const auto& timer : due) {
    // An earlier callback in this pump may have stopped or re-armed this one.
    if (!timer->ticks() || timer->due > current) continue;
    const double dueAt = timer->due;
    const std::uint64_t armings = timer->armings;
    {
      timer->running = true;
      ScopeExit clearRunning([&timer] { timer->running = false; });
      runStep(timer->callback);
    }
    const double returned = now();
    if (!timer->fixedRate) {
      timer->due = returned + timer->interval;
    } else if (timer->armings == armings) {
      // The next point of its rate; when the callback outlasted it, the last one that passed
      // meanwhile, which is due at once.
      double next = dueAt + timer->interval;
      if (next < returned)
        next += std::floor((returned - next) / timer->interval) * timer->interval;
      timer->due = next;
    }
    // A fixed-rate callback that started a fresh interval keeps the one it started.
  }
  return !due.empty();
}

std::optional<double> EventLoop::nextDueTime() {
  std::optional<double> next;
  if (!delayed_.empty()) next = delayed_.begin()->first.first;
  for (const auto& weak : timers_) {
    auto timer = weak.lock();
    if (timer && timer->ticks()) {
      next = next ? std::min(*next, timer->due) : timer->due;
    }
  }
  return next;
}

void EventLoop::idleUntil(std::optional<double> deadline) {
  std::optional<double> next = nextDueTime();
  if (deadline) next = next ? std::min(*next, *deadline) : *deadline;
  if (kind_ == ClockKind::Virtual) {
    if (next && *next > virtualNow_) virtualNow_ = *next;
    return;
  }
  std::unique_lock lock(foreignMutex_);
  auto ready = [this] { return !foreign_.empty(); };
  if (pump_ != nullptr) {
    if (ready()) return;
    Pump* pump = pump_;
    lock.unlock();
    std::optional<std::chrono::steady_clock::time_point> until;
    if (next) {
      until = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(*next));
    }
    pump->block(until);
    return;
  }
  if (!next) {
    foreignWake_.wait(lock, ready);
    return;
  }
  const auto until = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(*next));
  foreignWake_.wait_until(lock, until, ready);
}

bool EventLoop::waitUntil(std::optional<double> deadline, const std::function<bool()>& condition) {
  for (;;) {
    if (condition && condition()) return true;
    if (deadline && now() >= *deadline) {
      // What falls due at the deadline itself still runs, once.
      pumpEvents();
      return condition && condition();
    }
    if (pumpEvents()) continue;
    if (kind_ == ClockKind::Virtual && !deadline && !nextDueTime() && posted_.empty()) {
      std::lock_guard lock(foreignMutex_);
      if (foreign_.empty()) return condition && condition();
    }
    if (!posted_.empty()) continue;
    idleUntil(deadline);
  }
}

// --- Timer -------------------------------------------------------------------------------------

void EventLoop::addTimer(const std::shared_ptr<TimerState>& timer) {
  timer->order = order_++;
  timers_.push_back(timer);
}

namespace {
// A timer never ticks more often than this: an interval of 0 would otherwise keep the loop busy
// without time moving on.
double flooredInterval(double seconds) {
  return std::isnan(seconds) ? Timer::kMinimumInterval : std::max(seconds, Timer::kMinimumInterval);
}
}  // namespace

Timer::Timer(EventLoop& loop, double intervalSeconds, EventLoop::Task callback, bool enabled)
    : loop_(loop), state_(std::make_shared<EventLoop::TimerState>()) {
  state_->interval = flooredInterval(intervalSeconds);
  state_->callback = std::move(callback);
  loop_.addTimer(state_);
  setEnabled(enabled);
}

Timer::~Timer() {
  state_->enabled = false;
}

void Timer::setEnabled(bool enabled) {
  if (enabled && !state_->enabled) freshInterval();
  if (!enabled) state_->dozing = false;
  state_->enabled = enabled;
}

void Timer::doze() {
  if (state_->enabled) state_->dozing = true;
}

void Timer::rouse() {
  if (!state_->dozing) return;
  state_->dozing = false;
  freshInterval();
}

bool Timer::dozing() const {
  return state_->dozing;
}

bool Timer::enabled() const {
  return state_->enabled;
}

void Timer::setInterval(double seconds) {
  state_->interval = flooredInterval(seconds);
  if (state_->enabled) freshInterval();
}

double Timer::interval() const {
  return state_->interval;
}

bool Timer::running() const {
  return state_->running;
}

void Timer::setFixedRate(bool fixed) {
  state_->fixedRate = fixed;
}

void Timer::freshInterval() {
  state_->due = loop_.now() + state_->interval;
  ++state_->armings;
}

}  // namespace vantro::platform

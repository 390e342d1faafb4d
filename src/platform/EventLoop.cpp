#include "platform/EventLoop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/Steps.h"
#include "platform/Strand.h"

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

// Thrown out of a set-aside wait that is being unwound. Not a std::exception, so no step skips it;
// the strand's own work wrapper takes it.
struct WaitUnwound {};

// Strands kept for the next tasks; more would only hold memory.
constexpr std::size_t kSpareStrandsKept = 8;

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

// A wait set aside on its strand; the record lives on that strand's stack while it waits.
struct EventLoop::Parked {
  std::uint64_t id = 0;
  std::optional<double> deadline;
  const std::function<bool()>* condition = nullptr;
  Strand* strand = nullptr;
  // The pump at (or after) the deadline has run, so the wait may end.
  bool deadlinePumped = false;
  bool result = false;
  bool unwind = false;
  // Its condition is being asked now: a condition that pumps must not find itself again.
  bool checking = false;
  // A condition that failed: the wait ends, and the failure is its task's, thrown in it.
  std::exception_ptr failure;

  bool holds() {
    if (condition == nullptr) return false;
    if (failure) return true;
    checking = true;
    ScopeExit asked([this] { checking = false; });
    try {
      return (*condition)();
    } catch (const std::exception&) {
      failure = std::current_exception();
      return true;
    }
  }
};

EventLoop::EventLoop(ClockKind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {}

EventLoop::~EventLoop() {
  unwindWaits();
}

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
  bool ran = resumeReadyWaits();
  // The toolkit's events run as a step too: a click handled here is the person's work. They run on
  // this stack, and a wait inside them drives the loop from here.
  if (pump != nullptr) {
    ++toolkitDispatch_;
    ScopeExit dispatched([this] { --toolkitDispatch_; });
    runStep([pump] { pump->runReady(); });
  }
  takeForeignTasks();
  // Only the work queued before this pump: work posted by it waits for the next pump, so a task
  // that re-posts itself cannot starve the timers.
  for (std::size_t count = posted_.size(); count > 0 && !posted_.empty(); --count) {
    Task task = std::move(posted_.front());
    posted_.pop_front();
    ran = true;
    runTask(std::move(task));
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
    runTask(std::move(node.mapped().task));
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
    runTask([this, timer] {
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
    });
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
  for (const Parked* parked : parked_) {
    if (parked->deadline) next = next ? std::min(*next, *parked->deadline) : *parked->deadline;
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
    ++toolkitDispatch_;
    ScopeExit dispatched([this] { --toolkitDispatch_; });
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
  // Work being unwound finishes without waiting.
  if (unwinding_ > 0) return condition && condition();
  if (Strand::current() != nullptr && toolkitDispatch_ == 0) return parkWait(deadline, condition);
  try {
    for (;;) {
      if (condition && condition()) return true;
      if (deadline && now() >= *deadline) {
        // What falls due at the deadline itself still runs, once.
        pumpEvents();
        return condition && condition();
      }
      if (pumpEvents() || !posted_.empty()) continue;
      if (kind_ == ClockKind::Virtual && nothingQueued()) {
        if (giveUpStuckWait()) continue;
        if (!deadline && !nextDueTime()) return condition && condition();
      }
      idleUntil(deadline);
    }
  } catch (...) {
    // Ending everything at once: the waits set aside end with it.
    unwindWaits();
    throw;
  }
}

bool EventLoop::nothingQueued() {
  if (!posted_.empty()) return false;
  dropCancelledDelayed();
  if (!delayed_.empty()) return false;
  for (const auto& weak : timers_) {
    auto timer = weak.lock();
    if (timer && timer->ticks()) return false;
  }
  std::lock_guard lock(foreignMutex_);
  return foreign_.empty();
}

// --- Strands -----------------------------------------------------------------------------------

std::unique_ptr<Strand> EventLoop::spareStrand() {
  if (spare_.empty()) return std::make_unique<Strand>();
  std::unique_ptr<Strand> strand = std::move(spare_.back());
  spare_.pop_back();
  return strand;
}

void EventLoop::afterStrandRan(Strand& strand) {
  if (strand.holdsWork()) return;
  const auto it = std::find_if(held_.rbegin(), held_.rend(),
                               [&strand](const auto& held) { return held.get() == &strand; });
  if (it == held_.rend()) return;
  std::unique_ptr<Strand> freed = std::move(*it);
  held_.erase(std::next(it).base());
  if (spare_.size() < kSpareStrandsKept) spare_.push_back(std::move(freed));
}

void EventLoop::runTask(Task task) {
  held_.push_back(spareStrand());
  Strand& strand = *held_.back();
  // The task runs outside the toolkit's dispatch, even when the toolkit's handler posted it.
  const int dispatch = std::exchange(toolkitDispatch_, 0);
  ScopeExit restore([this, dispatch] { toolkitDispatch_ = dispatch; });
  try {
    strand.start([task = std::move(task)] {
      try {
        runStep(task);
      } catch (const WaitUnwound&) {
      }
    });
  } catch (...) {
    afterStrandRan(strand);
    unwindWaits();
    throw;
  }
  afterStrandRan(strand);
}

void EventLoop::resumeStrand(Strand& strand) {
  const int dispatch = std::exchange(toolkitDispatch_, 0);
  ScopeExit restore([this, dispatch] { toolkitDispatch_ = dispatch; });
  try {
    strand.resume();
  } catch (...) {
    afterStrandRan(strand);
    unwindWaits();
    throw;
  }
  afterStrandRan(strand);
}

bool EventLoop::parkWait(std::optional<double> deadline, const std::function<bool()>& condition) {
  // What already holds needs no wait, as on a stack that drives the loop.
  if (condition && condition()) return true;
  Parked parked;
  parked.id = ++parkings_;
  parked.deadline = deadline;
  parked.condition = condition ? &condition : nullptr;
  parked.strand = Strand::current();
  // A deadline already past ends the wait at the next pump.
  parked.deadlinePumped = deadline && now() >= *deadline;
  parked_.push_back(&parked);
  Strand::suspend();
  // Taken up again, and off the list.
  if (parked.unwind) throw WaitUnwound{};
  if (parked.failure) std::rethrow_exception(parked.failure);
  return parked.result;
}

bool EventLoop::resumeReadyWaits() {
  if (parked_.empty()) return false;
  bool any = false;
  std::vector<std::uint64_t> ready;
  const double current = now();
  // By index: a condition that pumps may take up other waits and set new ones aside.
  for (std::size_t index = parked_.size(); index-- > 0;) {
    if (index >= parked_.size() || parked_[index]->checking) continue;
    Parked& parked = *parked_[index];
    if (parked.holds()) {
      ready.push_back(parked.id);
    } else if (parked.deadline && current >= *parked.deadline) {
      if (parked.deadlinePumped) {
        ready.push_back(parked.id);
      } else {
        // One more pump first: what falls due at the deadline runs before the wait ends.
        parked.deadlinePumped = true;
        any = true;
      }
    }
  }
  for (const std::uint64_t id : ready) {
    const auto it = std::find_if(parked_.begin(), parked_.end(),
                                 [id](const Parked* parked) { return parked->id == id; });
    // Work taken up before this one may have changed what it waits for.
    if (it == parked_.end() || (*it)->checking) continue;
    Parked& parked = **it;
    const bool holds = parked.holds();
    if (!holds && !parked.deadlinePumped) continue;
    parked.result = holds;
    // Asking may have moved it.
    std::erase(parked_, &parked);
    any = true;
    resumeStrand(*parked.strand);
  }
  return any;
}

bool EventLoop::giveUpStuckWait() {
  const auto it = std::find_if(parked_.rbegin(), parked_.rend(), [](const Parked* parked) {
    return !parked->deadline && !parked->checking;
  });
  if (it == parked_.rend()) return false;
  Parked& parked = **it;
  parked.result = parked.holds();
  std::erase(parked_, &parked);
  resumeStrand(*parked.strand);
  return true;
}

void EventLoop::unwindWaits() {
  ++unwinding_;
  ScopeExit done([this] { --unwinding_; });
  for (;;) {
    // A wait whose condition is being asked stays: its condition is running; it is unwound when
    // the end reaches the loop again.
    const auto it = std::find_if(parked_.rbegin(), parked_.rend(),
                                 [](const Parked* parked) { return !parked->checking; });
    if (it == parked_.rend()) break;
    Parked& parked = **it;
    parked_.erase(std::next(it).base());
    parked.unwind = true;
    Strand& strand = *parked.strand;
    const int dispatch = std::exchange(toolkitDispatch_, 0);
    try {
      strand.resume();
    } catch (...) {
      // Already ending everything: nothing more may leave here.
    }
    toolkitDispatch_ = dispatch;
    afterStrandRan(strand);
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

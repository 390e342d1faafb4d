// The one event loop of the program: posted work, delayed work and interval timers, all run on
// the thread that owns the loop, on a virtual or a real clock. It knows nothing of windows; the
// window services and everything above queue their work here.
//
// Waiting. Every wait of the program is `waitUntil`, and a wait lets the loop move on: posted work,
// due delayed work and due timers run until its condition holds or its deadline passes. So a
// handler that waits can be overtaken by any other handler, including one of its own kind (a second
// chat line, another timer). Every posted task, delayed task and timer tick runs on a strand of
// its own (platform/Strand.h): a wait inside one sets that strand aside, the loop goes on, and the
// wait is taken up again as soon as its condition holds or its deadline has come, whatever other
// waits started meanwhile. Waits therefore overlap freely instead of nesting: each ends at its
// own time, and however many are under way, no stack grows with them. A wait on the thread's own
// stack (a front end waiting for the end, a test) drives the loop itself, as does a wait inside
// the toolkit's own event handling (a modal box opened by a click), which must not be set aside
// while the toolkit is half-way through its dispatch. Set-aside waits are taken up at the start of
// each pump, the latest first, before that pump's work; a wait whose deadline has come is taken
// up after the work that fell due at the deadline has run.
//
// Timers. While a timer's callback runs (however long it waits), that timer does not tick again;
// it is next due one interval after its callback returned, or, for a timer set to a fixed rate,
// one interval after its tick was due, so the time its own waits take does not push its ticks
// later (a tick that fell due while the callback ran comes once, as soon as it returns). Within
// one pump, posted and delayed work runs before timers (window messages before WM_TIMER), delayed
// work in order of due time and then of posting, timers in order of due time and then of creation.
//
// Owned work. A class whose posted, delayed or handed-out work must not outlive it holds a
// platform::OwnedWork (platform/OwnedWork.h) and posts through it: its destructor cancels all of
// that work, and cancelled delayed work leaves the queue unrun, so the virtual clock does not jump
// to it and a real-clock loop does not wake for it. Owned work keeps the order above.
//
// Failures. Every posted task, delayed task and timer tick runs as a step (platform/Steps.h): a
// std::exception thrown by one is skipped and the loop goes on, so nothing reaches
// std::terminate. Code that must end everything at once (the program ending, a scenario reaching
// its end) throws an exception of its own, not a std::exception: it leaves the wait that drives
// the loop, and every wait set aside is unwound first (its strand's stack runs its destructors),
// as if all of them had been waiting inside one another. An owner that ends while waits are set
// aside calls unwindWaits() before the objects they use go.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vantro::platform {

enum class ClockKind {
  Virtual,  // time stands still while work is ready and jumps to the next due event otherwise
  Real,     // time is the steady clock; an idle loop blocks in the OS until the next due event
};

class Timer;
class OwnedWork;
class Strand;

// How a real-clock loop takes in outside events and blocks when nothing of its own is due. Without
// one the loop blocks on its own condition variable; a toolkit (the desktop's window system)
// gives one of its own, so the toolkit's events are handled in every wait of the program and an
// idle program blocks inside the toolkit.
class Pump {
 public:
  virtual ~Pump() = default;
  // Handles what the toolkit has ready now, without blocking.
  virtual void runReady() = 0;
  // Blocks until the toolkit has an event (and handles it), `until` comes, or wake() is called.
  // Absent `until`: no time limit.
  virtual void block(std::optional<std::chrono::steady_clock::time_point> until) = 0;
  // Makes a blocked call return; callable from any thread.
  virtual void wake() = 0;
};

class EventLoop {
 public:
  using Task = std::function<void()>;

  explicit EventLoop(ClockKind kind);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  ClockKind clockKind() const { return kind_; }

  // Hands a real-clock loop's blocking to `pump` (nullptr: back to the loop's own); the pump must
  // outlive its use here. A virtual-clock loop never blocks and ignores it.
  void setPump(Pump* pump);

  // Seconds since the loop was made.
  double now() const;

  // Queues work to run at the next pump. `post` must be called on the loop's thread;
  // `postFromAnyThread` may be called from any thread and wakes a blocked real-clock wait.
  void post(Task task);
  void postFromAnyThread(Task task);

  // Queues work to run once `delaySeconds` (or the absolute loop time `when`) has come.
  void postDelayed(double delaySeconds, Task task);
  void postAt(double when, Task task);

  // Runs everything that is due now, once: the posted work that was queued when the pump began,
  // delayed work whose time has come and due timers. Returns whether anything ran.
  bool pumpEvents();

  // Keeps pumping until `condition` holds (checked before every pump) or the loop time reaches
  // `deadline`; what falls due at the deadline runs before the wait returns. Returns whether the
  // condition held. Without a deadline,
  // a virtual-clock wait that nothing could ever satisfy (no work queued, no timer enabled)
  // returns false instead of hanging.
  bool waitUntil(std::optional<double> deadline, const std::function<bool()>& condition = {});

  // Waits `seconds` of loop time, pumping all the while.
  void waitFor(double seconds) { waitUntil(now() + seconds); }

  // Unwinds every wait that is set aside, the latest first: each one's wait throws an exception of
  // the loop's own, its strand's destructors run, and its work ends. For an owner about to destroy
  // what that work uses; the loop's destructor does it too.
  void unwindWaits();
  // How many waits are set aside now.
  std::size_t waitsSetAside() const { return parked_.size(); }

  // How many pumps ran something; lets benchmarks and tests see idle loops.
  std::uint64_t busyPumps() const { return busyPumps_; }

 private:
  friend class Timer;
  friend class OwnedWork;
  struct TimerState;
  struct Parked;
  struct Delayed {
    Task task;
    // Work of an owner (OwnedWork) is dropped unrun once the owner's token has expired.
    bool owned = false;
    std::weak_ptr<const void> owner;

    bool cancelled() const { return owned && owner.expired(); }
  };

  double dueAfter(double delaySeconds) const;
  void postOwnedAt(double when, std::weak_ptr<const void> owner, Task task);
  void addDelayed(double when, Delayed delayed);
  // Drops cancelled work from the front of the delayed queue.
  void dropCancelledDelayed();

  void addTimer(const std::shared_ptr<TimerState>& timer);
  std::optional<double> nextDueTime();
  bool runDueDelayed(double now);
  bool runDueTimers(double now);
  // Runs `task` on a strand; a non-std exception that leaves it unwinds the waits set aside and
  // goes on to the caller.
  void runTask(Task task);
  void resumeStrand(Strand& strand);
  void afterStrandRan(Strand& strand);
  std::unique_ptr<Strand> spareStrand();
  bool parkWait(std::optional<double> deadline, const std::function<bool()>& condition);
  // Takes up the waits set aside whose condition holds or whose deadline has passed.
  bool resumeReadyWaits();
  // A virtual-clock wait without a deadline that nothing can satisfy any more: the latest is
  // given up (it returns false). Returns whether there was one.
  bool giveUpStuckWait();
  bool nothingQueued();
  void idleUntil(std::optional<double> deadline);
  void takeForeignTasks();

  ClockKind kind_;
  std::chrono::steady_clock::time_point start_;
  double virtualNow_ = 0.0;
  std::deque<Task> posted_;
  std::multimap<std::pair<double, std::uint64_t>, Delayed> delayed_;
  std::vector<std::weak_ptr<TimerState>> timers_;
  // Waits set aside, in the order they were; their records live on their strands' stacks.
  std::vector<Parked*> parked_;
  std::uint64_t parkings_ = 0;
  // Strands whose work is set aside, and strands free for the next task.
  std::vector<std::unique_ptr<Strand>> held_;
  std::vector<std::unique_ptr<Strand>> spare_;
  // Above zero while the toolkit dispatches its events on the running stack.
  int toolkitDispatch_ = 0;
  // Above zero while set-aside waits are unwound.
  int unwinding_ = 0;
  std::uint64_t order_ = 0;
  std::uint64_t busyPumps_ = 0;

  std::mutex foreignMutex_;
  std::condition_variable foreignWake_;
  std::deque<Task> foreign_;
  Pump* pump_ = nullptr;  // guarded by foreignMutex_
};

// An interval timer bound to a callback, owned by whoever uses it ("make the timer a member"):
// it stops when its owner destroys it. A timer starts disabled unless told otherwise; enabling it
// (or changing its interval while enabled) starts a fresh interval. Intervals below
// kMinimumInterval are raised to it. A timer counts each interval from when its callback returned,
// unless set to a fixed rate (see Timers above).
class Timer {
 public:
  static constexpr double kMinimumInterval = 0.01;

  Timer(EventLoop& loop, double intervalSeconds, EventLoop::Task callback, bool enabled = false);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void setEnabled(bool enabled);
  bool enabled() const;
  void setInterval(double seconds);
  double interval() const;
  // True while the callback runs (including its waits).
  bool running() const;
  // Fixed rate: ticks stay one interval apart from when the timer was enabled (or last started a
  // fresh interval), however long each callback takes.
  void setFixedRate(bool fixed);
  // A watcher whose next ticks can only find what its last one found may doze: it stays enabled
  // but does not tick, so an idle program does not wake for it. rouse() starts a fresh interval;
  // disabling ends the doze.
  void doze();
  void rouse();
  bool dozing() const;

 private:
  void freshInterval();

  EventLoop& loop_;
  std::shared_ptr<EventLoop::TimerState> state_;
};

}  // namespace vantro::platform

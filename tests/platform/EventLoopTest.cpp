#include "platform/EventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantro::platform {
namespace {

// Has no std::exception base. The loop swallows the runtime_error and out_of_range thrown by
// callbacks further down, but lets this type out of waitUntil, where EXPECT_THROW can see it.
struct TestFailure {};

TEST(EventLoop, PostedWorkRunsBeforeTimersAndDelayedWorkByDueTime) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> order;
  // Created before the delayed work that shares its due time of 0.5, yet expected last, so
  // creation order cannot explain the result.
  Timer timer(
      loop, 0.5, [&] { order.push_back("timer"); }, true);
  loop.postDelayed(0.5, [&] { order.push_back("delayed 0.5 first"); });
  loop.postDelayed(0.2, [&] { order.push_back("delayed 0.2"); });
  loop.postDelayed(0.5, [&] { order.push_back("delayed 0.5 second"); });
  loop.post([&] { order.push_back("posted"); });
  loop.waitUntil(0.6);
  timer.setEnabled(false);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "delayed 0.2", "delayed 0.5 first",
                                             "delayed 0.5 second", "timer"}));
}

TEST(EventLoop, VirtualTimeJumpsToTheNextDueEventAndStandsStillWhileWorking) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<double> seen;
  Timer timer(
      loop, 2.5, [&] { seen.push_back(loop.now()); }, true);
  loop.waitUntil(10.0);
  // Multiples of 2.5 are exact in binary, so the doubles can be compared with ==. The entry at
  // 10.0 shows that work due exactly at the deadline still runs.
  EXPECT_EQ(seen, (std::vector<double>{2.5, 5.0, 7.5, 10.0}));
  EXPECT_DOUBLE_EQ(loop.now(), 10.0);
  // Work that takes no loop time takes no virtual time either.
  EXPECT_LT(loop.busyPumps(), 10u);
}

TEST(EventLoop, WaitEndsWhenTheConditionHoldsOrAtTheDeadline) {
  EventLoop loop(ClockKind::Virtual);
  bool flag = false;
  loop.postDelayed(3.0, [&] { flag = true; });
  EXPECT_TRUE(loop.waitUntil(100.0, [&] { return flag; }));
  EXPECT_DOUBLE_EQ(loop.now(), 3.0);
  EXPECT_FALSE(loop.waitUntil(4.0, [] { return false; }));
  EXPECT_DOUBLE_EQ(loop.now(), 4.0);
}

TEST(EventLoop, AVirtualWaitThatNothingCanSatisfyReturnsInsteadOfHanging) {
  EventLoop loop(ClockKind::Virtual);
  EXPECT_FALSE(loop.waitUntil(std::nullopt, [] { return false; }));
}

TEST(EventLoop, NestedWaitsRunOtherTimersButNeverReenterTheirOwnTimer) {
  EventLoop loop(ClockKind::Virtual);
  int outerTicks = 0;
  int otherTicksDuringWait = 0;
  int otherTicks = 0;
  bool insideOuter = false;
  Timer other(loop, 0.1, [&] {
    ++otherTicks;
    if (insideOuter) ++otherTicksDuringWait;
  });
  // Ticks at 0.1 and waits until 1.1, while the other timer is due about ten more times. The check
  // for at least 9 leaves room for rounding in sums of 0.1.
  Timer outer(loop, 0.1, [&] {
    ++outerTicks;
    insideOuter = true;
    loop.waitFor(1.0);  // ten of its own intervals
    insideOuter = false;
  });
  other.setEnabled(true);
  outer.setEnabled(true);
  // 1.15 falls between the end of that wait at 1.1 and the next tick, due at 1.2 because the
  // interval counts from the callback's return.
  loop.waitUntil(1.15);
  EXPECT_EQ(outerTicks, 1);
  EXPECT_GE(otherTicksDuringWait, 9);
  // One interval after its callback returned, it ticks again.
  loop.waitUntil(1.25);
  // This tick starts near 1.2 and its own wait lasts until about 2.2, so the surrounding waitUntil
  // returns well past its 1.25 deadline.
  EXPECT_EQ(outerTicks, 2);
}

// A fixed-rate timer ticks on its beat from when it was enabled, whatever its callback waits; it
// still never ticks inside its own waits: a beat that passed meanwhile comes once, at the return.
TEST(EventLoop, AFixedRateTimerKeepsItsBeatHoweverLongItsCallbackWaits) {
  struct Case {
    const char* name;
    std::vector<double> waits;  // what each tick waits, in turn (0 after the last given)
    std::vector<double> ticks;  // when the ticks come, enabled at 0 with an interval of 1
  };
  const std::vector<Case> cases = {
      {"short waits", {0.3, 0.3, 0.3, 0.3}, {1, 2, 3, 4, 5}},
      {"a wait past the next beat", {2.5}, {1, 3.5, 4, 5}},
      {"a wait of exactly one interval", {1.0}, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventLoop loop(ClockKind::Virtual);
    std::vector<double> ticks;
    int depth = 0;
    int deepest = 0;
    Timer timer(loop, 1.0, [&] {
      const std::size_t tick = ticks.size();
      ticks.push_back(loop.now());
      deepest = std::max(deepest, ++depth);
      loop.waitFor(tick < c.waits.size() ? c.waits[tick] : 0.0);
      --depth;
    });
    timer.setFixedRate(true);
    timer.setEnabled(true);
    loop.waitUntil(5.05);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(deepest, 1);
  }
}

// A callback that starts a fresh interval (switched off and on again) sets the beat anew.
TEST(EventLoop, AFixedRateTimerSwitchedOnAgainInItsCallbackBeatsFromThere) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<double> ticks;
  Timer timer(loop, 1.0, [&] {
    ticks.push_back(loop.now());
    if (ticks.size() != 1) return;
    timer.setEnabled(false);
    loop.waitFor(0.25);
    timer.setEnabled(true);
    loop.waitFor(0.5);
  });
  timer.setFixedRate(true);
  timer.setEnabled(true);
  loop.waitUntil(3.5);
  EXPECT_EQ(ticks, (std::vector<double>{1, 2.25, 3.25}));
}

TEST(EventLoop, PostedWorkRunsInsideAnotherTasksWait) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> order;
  loop.post([&] {
    order.push_back("first starts");
    loop.post([&] { order.push_back("second"); });
    loop.waitFor(0.5);
    order.push_back("first ends");
  });
  loop.waitUntil(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"first starts", "second", "first ends"}));
}

TEST(EventLoop, ATimerThatThrowsIsNotLeftMarkedRunning) {
  EventLoop loop(ClockKind::Virtual);
  int ticks = 0;
  Timer timer(
      loop, 1.0,
      [&] {
        ++ticks;
        throw TestFailure{};
      },
      true);
  EXPECT_THROW(loop.waitUntil(1.5), TestFailure);
  EXPECT_FALSE(timer.running());
  // A timer still marked running would be held back by the rule against re-entry and stay silent.
  // The throw at 2.0 shows it is scheduled again, and ends this wait before the tick at 3.0, hence
  // two ticks.
  EXPECT_THROW(loop.waitUntil(3.0), TestFailure);
  EXPECT_EQ(ticks, 2);
}

TEST(EventLoop, AFailingTaskOrTickIsSkippedAndTheLoopGoesOn) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> order;
  int ticks = 0;
  Timer timer(
      loop, 1.0,
      [&] {
        ++ticks;
        throw std::runtime_error("tick failed");
      },
      true);
  loop.post([&] {
    order.push_back("posted");
    throw std::runtime_error("task failed");
  });
  loop.postDelayed(0.5, [&] {
    order.push_back("delayed");
    throw std::out_of_range("delayed failed");
  });
  loop.postDelayed(0.7, [&] { order.push_back("after"); });
  EXPECT_NO_THROW(loop.waitUntil(3.0));
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "delayed", "after"}));
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.running());
}

TEST(EventLoop, ATimerIntervalHasAFloorSoTimeMovesOn) {
  // NaN compares false with each number, so a plain less-than test would let it past the floor;
  // 0.001 is positive but still too small.
  for (const double interval : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 0.001}) {
    EventLoop loop(ClockKind::Virtual);
    int ticks = 0;
    Timer timer(
        loop, interval, [&] { ++ticks; }, true);
    loop.waitUntil(1.0);
    EXPECT_EQ(timer.interval(), Timer::kMinimumInterval) << interval;
    // One tick per floor interval (sums of 0.01 may land just past 1.0).
    EXPECT_GE(ticks, 99) << interval;
    EXPECT_LE(ticks, 100) << interval;
    timer.setInterval(0);
    EXPECT_EQ(timer.interval(), Timer::kMinimumInterval);
  }
}

TEST(EventLoop, DelayedWorkAtATimeThatIsNotANumberRunsNow) {
  EventLoop loop(ClockKind::Virtual);
  loop.waitUntil(2.0);
  bool ran = false;
  loop.postAt(std::numeric_limits<double>::quiet_NaN(), [&] { ran = true; });
  loop.postDelayed(std::numeric_limits<double>::quiet_NaN(), [] {});
  loop.pumpEvents();
  EXPECT_TRUE(ran);
}

TEST(EventLoop, TimersStartFreshIntervalsAndStopWithTheirOwner) {
  EventLoop loop(ClockKind::Virtual);
  int ticks = 0;
  {
    Timer timer(loop, 1.0, [&] { ++ticks; });
    loop.waitUntil(5.0);
    EXPECT_EQ(ticks, 0);  // starts disabled
    timer.setEnabled(true);
    loop.waitUntil(5.5);
    EXPECT_EQ(ticks, 0);  // a full interval from enabling
    loop.waitUntil(6.0);
    EXPECT_EQ(ticks, 1);
  }
  // The timer is gone with the block above. Were it still registered, the fourteen seconds from
  // 6.0 to 20.0 would bring fourteen ticks.
  loop.waitUntil(20.0);
  EXPECT_EQ(ticks, 1);
}

TEST(EventLoop, ADozingTimerStaysEnabledWithoutTickingUntilRousedOrSwitchedOff) {
  EventLoop loop(ClockKind::Virtual);
  int ticks = 0;
  Timer timer(
      loop, 1.0, [&] { ++ticks; }, true);
  timer.doze();
  timer.setEnabled(true);  // already on: still dozing
  loop.waitUntil(10.0);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(timer.enabled());
  timer.rouse();
  loop.waitUntil(10.5);
  EXPECT_EQ(ticks, 0);  // a fresh interval from rousing
  loop.waitUntil(11.0);
  EXPECT_EQ(ticks, 1);

  timer.doze();
  // Off and on again ends the doze, unlike the repeated setEnabled(true) above, and starts a new
  // interval at 11.0, so the next tick is at 12.0.
  timer.setEnabled(false);
  timer.setEnabled(true);
  EXPECT_FALSE(timer.dozing());
  loop.waitUntil(12.0);
  EXPECT_EQ(ticks, 2);

  Timer off(loop, 1.0, [&] { ++ticks; });
  off.doze();  // a switched-off timer does not doze
  EXPECT_FALSE(off.dozing());
}

TEST(EventLoop, ATimerCanBeDestroyedByAnotherCallbackInTheSamePump) {
  EventLoop loop(ClockKind::Virtual);
  int victimTicks = 0;
  auto victim = std::make_unique<Timer>(
      loop, 1.0, [&] { ++victimTicks; }, true);
  // Both timers are due at 1.0, so the victim's destructor runs while the loop is still handling
  // that time. At 2.0 and 3.0 the pointer is already empty and reset does nothing.
  Timer killer(
      loop, 1.0, [&] { victim.reset(); }, false);
  killer.setEnabled(true);  // enabled at the same time, created later: runs second
  loop.waitUntil(1.0);
  EXPECT_EQ(victimTicks, 1);
  loop.waitUntil(3.0);
  EXPECT_EQ(victimTicks, 1);
}

TEST(EventLoop, RealClockWaitWakesForWorkFromAnotherThread) {
  EventLoop loop(ClockKind::Real);
  bool arrived = false;
  // The sender only hands the callback over; it runs inside waitUntil on the test's thread, so a
  // plain bool needs no lock.
  std::thread sender([&loop, &arrived] { loop.postFromAnyThread([&arrived] { arrived = true; }); });
  // Generous deadline: the wait returns as soon as the work arrives, not at the deadline.
  EXPECT_TRUE(loop.waitUntil(loop.now() + 30.0, [&] { return arrived; }));
  sender.join();
  EXPECT_LT(loop.now(), 30.0);
}

// A toolkit's pump that records how the loop uses it: each block runs one "toolkit event" (the
// work handed to it) and returns, as a real toolkit returns after handling an event.
class RecordingPump : public Pump {
 public:
  void runReady() override {
    ++readyRuns;
    for (auto& event : events) event();
    events.clear();
  }
  // Without a deadline it returns at once, so the loop comes round again to its condition rather
  // than sleeping with nothing to end it.
  void block(std::optional<std::chrono::steady_clock::time_point> until) override {
    ++blocks;
    blockedWithDeadline = until.has_value();
    if (until) std::this_thread::sleep_until(*until);
  }
  void wake() override { ++wakes; }

  std::vector<std::function<void()>> events;
  int readyRuns = 0;
  int blocks = 0;
  int wakes = 0;
  bool blockedWithDeadline = false;
};

TEST(EventLoop, APumpRunsToolkitEventsInsideNestedWaitsAndBlocksUntilTheNextDueTime) {
  EventLoop loop(ClockKind::Real);
  RecordingPump pump;
  loop.setPump(&pump);
  bool clicked = false;
  bool outerDone = false;
  // A click arrives while a task waits for it: the toolkit's event is handled inside the wait.
  loop.post([&] {
    pump.events.emplace_back([&clicked] { clicked = true; });
    // No deadline here: if the nested wait did not run the pump's events, clicked would stay false
    // and the wait would not end.
    loop.waitUntil(std::nullopt, [&clicked] { return clicked; });
    outerDone = true;
  });
  loop.waitUntil(std::nullopt, [&outerDone] { return outerDone; });
  EXPECT_TRUE(clicked);
  EXPECT_GT(pump.readyRuns, 0);

  // With delayed work due, the loop blocks in the pump until then, not in its own wait.
  bool due = false;
  loop.postDelayed(0.02, [&due] { due = true; });
  loop.waitUntil(std::nullopt, [&due] { return due; });
  EXPECT_GT(pump.blocks, 0);
  EXPECT_TRUE(pump.blockedWithDeadline);

  // Work from another thread wakes the pump.
  std::thread sender([&loop] { loop.postFromAnyThread([] {}); });
  sender.join();
  EXPECT_EQ(pump.wakes, 1);
  // The loop was given a bare pointer, and the pump, declared later, is destroyed first, so it is
  // detached here.
  loop.setPump(nullptr);
}

TEST(EventLoop, AVirtualLoopIgnoresAPump) {
  EventLoop loop(ClockKind::Virtual);
  RecordingPump pump;
  loop.setPump(&pump);
  loop.waitFor(5.0);
  EXPECT_EQ(pump.readyRuns, 0);
  EXPECT_EQ(pump.blocks, 0);
}

}  // namespace
}  // namespace vantro::platform

// Waits that overlap: each task's wait ends at its own time, however many are under way, and
// ending everything at once unwinds them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EventLoop.h"

namespace vantro::platform {
namespace {

struct EndEverything {};

TEST(OverlappingWaits, EachWaitEndsAtItsOwnTimeNotAfterTheOnesThatStartedInsideIt) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> order;
  auto waiter = [&](const std::string& name, double seconds) {
    return [&, name, seconds] {
      loop.waitFor(seconds);
      order.push_back(name + " at " + std::to_string(loop.now()).substr(0, 4));
    };
  };
  loop.post(waiter("long", 1.0));
  loop.postDelayed(0.2, waiter("longer", 2.0));
  loop.postDelayed(0.4, waiter("short", 0.1));
  loop.waitUntil(5.0);
  EXPECT_EQ(order, (std::vector<std::string>{"short at 0.50", "long at 1.00", "longer at 2.20"}));
}

// A task a hundredth of a second that each waits half a second: fifty are under way at any time,
// two hundred thousand in all. Waits that stacked up would need a stack as deep as the run.
TEST(OverlappingWaits, AFloodOfWaitingTasksRunsToItsEndWithFewWaitsUnderWay) {
  EventLoop loop(ClockKind::Virtual);
  constexpr int kTasks = 200'000;
  int ended = 0;
  std::size_t mostUnderWay = 0;
  double latestLateness = 0;
  for (int i = 0; i < kTasks; ++i) {
    loop.postAt(i * 0.01, [&, i] {
      mostUnderWay = std::max(mostUnderWay, loop.waitsSetAside() + 1);
      loop.waitFor(0.5);
      latestLateness = std::max(latestLateness, loop.now() - (i * 0.01 + 0.5));
      ++ended;
    });
  }
  loop.waitUntil(kTasks * 0.01 + 1.0);
  EXPECT_EQ(ended, kTasks);
  EXPECT_LE(mostUnderWay, 52u);
  EXPECT_LT(latestLateness, 1e-6);
  EXPECT_EQ(loop.waitsSetAside(), 0u);
}

TEST(OverlappingWaits, AWaitEndsAsSoonAsItsConditionHoldsWhateverElseWaits) {
  EventLoop loop(ClockKind::Virtual);
  bool flag = false;
  std::optional<double> sawFlag;
  loop.post([&] {
    if (loop.waitUntil(100.0, [&] { return flag; })) sawFlag = loop.now();
  });
  loop.postDelayed(0.5, [&] { loop.waitFor(50.0); });  // a long wait begun meanwhile
  loop.postDelayed(2.0, [&] { flag = true; });
  loop.waitUntil(3.0);
  ASSERT_TRUE(sawFlag.has_value());
  EXPECT_DOUBLE_EQ(*sawFlag, 2.0);
}

TEST(OverlappingWaits, WhatFallsDueAtADeadlineRunsBeforeTheWaitEnds) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> order;
  loop.post([&] {
    loop.waitFor(1.0);
    order.push_back("wait ended");
  });
  loop.postAt(1.0, [&] { order.push_back("due at the deadline"); });
  loop.waitUntil(2.0);
  EXPECT_EQ(order, (std::vector<std::string>{"due at the deadline", "wait ended"}));
}

// A condition that lets the loop run (a client's "let messages through") must not find itself.
TEST(OverlappingWaits, AConditionThatPumpsDoesNotAskItselfAgain) {
  EventLoop loop(ClockKind::Virtual);
  int asked = 0;
  int depth = 0;
  int deepest = 0;
  std::optional<bool> result;
  loop.post([&] {
    result = loop.waitUntil(1.0, [&] {
      ++asked;
      deepest = std::max(deepest, ++depth);
      loop.pumpEvents();
      --depth;
      return asked >= 3;
    });
  });
  loop.waitUntil(2.0);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(*result);
  EXPECT_EQ(deepest, 1);
}

// A virtual-clock wait that nothing can satisfy any more gives up, and its task goes on.
TEST(OverlappingWaits, AStuckWaitWithoutADeadlineGivesUpAndItsTaskGoesOn) {
  EventLoop loop(ClockKind::Virtual);
  std::optional<bool> result;
  loop.post([&] { result = loop.waitUntil(std::nullopt, [] { return false; }); });
  loop.waitUntil(std::nullopt, [&] { return result.has_value(); });
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
}

// Ending everything at once (an exception that is no failure) unwinds every wait set aside, the
// latest first, before it reaches the wait that drives the loop.
TEST(OverlappingWaits, EndingEverythingUnwindsTheWaitsSetAsideLatestFirst) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> unwound;
  struct Note {
    std::vector<std::string>& to;
    std::string name;
    ~Note() { to.push_back(name); }
  };
  bool afterWait = false;
  loop.post([&] {
    Note note{unwound, "first"};
    loop.waitFor(10.0);
    afterWait = true;
  });
  loop.postDelayed(0.5, [&] {
    Note note{unwound, "second"};
    loop.waitFor(10.0);
    afterWait = true;
  });
  loop.postDelayed(1.0, [] { throw EndEverything{}; });
  EXPECT_THROW(loop.waitUntil(20.0), EndEverything);
  EXPECT_EQ(unwound, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(afterWait);
  EXPECT_EQ(loop.waitsSetAside(), 0u);
  EXPECT_DOUBLE_EQ(loop.now(), 1.0);
}

TEST(OverlappingWaits, WaitsLeftWhenTheDriverReturnsAreUnwoundByTheirOwner) {
  std::vector<std::string> unwound;
  struct Note {
    std::vector<std::string>& to;
    ~Note() { to.push_back("unwound"); }
  };
  {
    EventLoop loop(ClockKind::Virtual);
    loop.post([&] {
      Note note{unwound};
      // A wait at its end runs nothing: work being unwound does not wait.
      loop.waitFor(100.0);
      loop.waitFor(100.0);
    });
    loop.waitUntil(1.0);
    EXPECT_EQ(loop.waitsSetAside(), 1u);
    EXPECT_TRUE(unwound.empty());
    loop.unwindWaits();
    EXPECT_EQ(unwound, std::vector<std::string>{"unwound"});
    loop.post([&] {
      Note note{unwound};
      loop.waitFor(100.0);
    });
    loop.waitUntil(2.0);
  }
  // And the loop's own end unwinds what is still waiting.
  EXPECT_EQ(unwound, (std::vector<std::string>{"unwound", "unwound"}));
}

// A failure inside a wait is skipped as ever: the task that failed ends, the others go on.
TEST(OverlappingWaits, AFailureAfterAWaitEndsOnlyItsOwnTask) {
  EventLoop loop(ClockKind::Virtual);
  bool otherEnded = false;
  loop.post([&] {
    loop.waitFor(0.5);
    throw std::runtime_error("failed");
  });
  loop.post([&] {
    loop.waitFor(1.0);
    otherEnded = true;
  });
  loop.waitUntil(2.0);
  EXPECT_TRUE(otherEnded);
}

// A condition that fails ends its wait with the failure, thrown in its own task, as if that task
// had asked it itself; the loop and the other waits go on.
TEST(OverlappingWaits, AConditionThatFailsFailsOnlyItsOwnTask) {
  EventLoop loop(ClockKind::Virtual);
  bool failed = false;
  bool otherEnded = false;
  bool asked = false;
  loop.post([&] {
    try {
      loop.waitUntil(5.0, [&]() -> bool {
        if (asked) throw std::runtime_error("cannot tell");
        asked = true;
        return false;
      });
    } catch (const std::runtime_error&) {
      failed = true;
    }
  });
  loop.post([&] {
    loop.waitFor(1.0);
    otherEnded = true;
  });
  EXPECT_NO_THROW(loop.waitUntil(2.0));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(otherEnded);
}

// A toolkit that handles a click in its own dispatch: the click's wait (a modal box) drives the
// loop from where it stands, so the toolkit is never entered again by a stack set aside.
class ClickingPump : public Pump {
 public:
  explicit ClickingPump(EventLoop& loop) : loop_(loop) {}
  void runReady() override {
    if (depth_ > 0 || clicks_ == 0) return;
    --clicks_;
    ++depth_;
    deepest_ = std::max(deepest_, depth_);
    loop_.waitFor(0.05);  // the box's answer comes on a real clock in a moment
    --depth_;
  }
  void block(std::optional<std::chrono::steady_clock::time_point>) override { runReady(); }
  void wake() override {}
  int clicks_ = 1;
  int depth_ = 0;
  int deepest_ = 0;

 private:
  EventLoop& loop_;
};

TEST(OverlappingWaits, AWaitInsideTheToolkitsDispatchDrivesTheLoopWhereItStands) {
  EventLoop loop(ClockKind::Real);
  ClickingPump pump(loop);
  loop.setPump(&pump);
  bool taskRan = false;
  loop.post([&] {
    loop.waitFor(0.01);
    taskRan = true;
  });
  loop.waitUntil(loop.now() + 0.2,
                 [&] { return taskRan && pump.clicks_ == 0 && pump.depth_ == 0; });
  loop.setPump(nullptr);
  EXPECT_TRUE(taskRan);
  EXPECT_EQ(pump.deepest_, 1);
}

}  // namespace
}  // namespace vantro::platform

#include "platform/OwnedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vantro::platform {
namespace {

// Owns its work and keeps what it hears in itself, so work that ran after it went would touch
// freed memory (which the sanitizers report) as well as miss the log.
struct Owner {
  explicit Owner(EventLoop& loop) : work(loop) {}
  void note(const std::string& what) { heard.push_back(what); }

  std::vector<std::string> heard;
  OwnedWork work;
};

// The ways an owner hands work to the loop, each given the same task.
struct PostWay {
  const char* name;
  std::function<void(OwnedWork&, EventLoop::Task)> post;
};

const std::vector<PostWay>& postWays() {
  static const std::vector<PostWay> ways = {
      {"post", [](OwnedWork& work, EventLoop::Task task) { work.post(std::move(task)); }},
      {"postDelayed",
       [](OwnedWork& work, EventLoop::Task task) { work.postDelayed(1.0, std::move(task)); }},
      {"postAt", [](OwnedWork& work, EventLoop::Task task) { work.postAt(2.0, std::move(task)); }},
      {"bound and posted",
       [](OwnedWork& work, EventLoop::Task task) { work.loop().post(work.bind(std::move(task))); }},
      {"poster",
       [](OwnedWork& work, EventLoop::Task task) { work.poster().post(std::move(task)); }},
  };
  return ways;
}

TEST(OwnedWork, KeepsTheLoopsOrderAmongWorkPostedDirectly) {
  EventLoop loop(ClockKind::Virtual);
  std::vector<std::string> order;
  OwnedWork work(loop);
  auto log = [&order](std::string what) { return [&order, what] { order.push_back(what); }; };
  loop.postDelayed(0.5, log("loop delayed 0.5"));
  work.postDelayed(0.5, log("owned delayed 0.5"));
  work.postAt(0.2, log("owned at 0.2"));
  loop.postAt(0.2, log("loop at 0.2"));
  loop.post(log("loop posted"));
  work.post(log("owned posted"));
  loop.post(log("loop posted again"));
  loop.waitUntil(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"loop posted", "owned posted", "loop posted again",
                                             "owned at 0.2", "loop at 0.2", "loop delayed 0.5",
                                             "owned delayed 0.5"}));
}

TEST(OwnedWork, WorkOfAnOwnerDestroyedBeforeItRunsNeverRuns) {
  for (const PostWay& way : postWays()) {
    SCOPED_TRACE(way.name);
    EventLoop loop(ClockKind::Virtual);
    auto owner = std::make_unique<Owner>(loop);
    bool ran = false;
    way.post(owner->work, [&ran, target = owner.get()] {
      ran = true;
      target->note("ran");
    });
    owner.reset();
    loop.waitUntil(10.0);
    EXPECT_FALSE(ran);
  }
}

TEST(OwnedWork, WorkRunsWhileItsOwnerLives) {
  for (const PostWay& way : postWays()) {
    SCOPED_TRACE(way.name);
    EventLoop loop(ClockKind::Virtual);
    Owner owner(loop);
    way.post(owner.work, [&owner] { owner.note("ran"); });
    loop.waitUntil(10.0);
    EXPECT_EQ(owner.heard, std::vector<std::string>{"ran"});
  }
}

TEST(OwnedWork, AnOwnerDestroyedByItsOwnWorkRunsNothingMore) {
  for (const PostWay& way : postWays()) {
    SCOPED_TRACE(way.name);
    EventLoop loop(ClockKind::Virtual);
    auto owner = std::make_unique<Owner>(loop);
    std::vector<std::string> order;
    // Two pieces of the same kind, due together: the first takes its owner apart.
    way.post(owner->work, [&] {
      owner->note("first");
      owner.reset();
      order.push_back("first finished");
    });
    way.post(owner->work, [&order, target = owner.get()] {
      order.push_back("second");
      target->note("second");
    });
    owner->work.postDelayed(5.0, [&] { order.push_back("later"); });
    loop.waitUntil(10.0);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(order, std::vector<std::string>{"first finished"});
  }
}

TEST(OwnedWork, WorkPostedFromInsideItsWorkWaitsForTheNextPump) {
  EventLoop loop(ClockKind::Virtual);
  Owner owner(loop);
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    owner.work.post(again);
  };
  owner.work.post(again);
  for (int pump = 1; pump <= 3; ++pump) {
    loop.pumpEvents();
    EXPECT_EQ(runs, pump);
  }
}

TEST(OwnedWork, CancelledDelayedWorkLeavesTheQueueWithoutMovingTheClock) {
  EventLoop loop(ClockKind::Virtual);
  auto owner = std::make_unique<Owner>(loop);
  owner->work.postDelayed(5.0, [] {});
  owner.reset();
  // Nothing is left that could ever run: the wait returns at once, time standing still.
  EXPECT_FALSE(loop.waitUntil(std::nullopt, [] { return false; }));
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);

  // Dead work between live work does not stop the clock on its way either.
  std::vector<double> ranAt;
  loop.postDelayed(1.0, [&] { ranAt.push_back(loop.now()); });
  owner = std::make_unique<Owner>(loop);
  owner->work.postDelayed(2.0, [] {});
  owner->work.postDelayed(3.0, [] {});
  loop.postDelayed(4.0, [&] { ranAt.push_back(loop.now()); });
  owner.reset();
  const std::uint64_t pumpsBefore = loop.busyPumps();
  loop.waitUntil(std::nullopt, [&] { return ranAt.size() == 2; });
  EXPECT_EQ(ranAt, (std::vector<double>{1.0, 4.0}));
  EXPECT_EQ(loop.busyPumps() - pumpsBefore, 2u);
}

TEST(OwnedWork, DelayedWorkCancelledByEarlierWorkDueAtTheSameTimeDoesNotRun) {
  EventLoop loop(ClockKind::Virtual);
  auto owner = std::make_unique<Owner>(loop);
  bool ran = false;
  loop.postDelayed(1.0, [&] { owner.reset(); });
  owner->work.postDelayed(1.0, [&] { ran = true; });
  loop.waitUntil(2.0);
  EXPECT_FALSE(ran);
}

TEST(OwnedWork, ABoundCallbackPassesItsArgumentsOnOnlyWhileItsOwnerLives) {
  EventLoop loop(ClockKind::Virtual);
  auto owner = std::make_unique<Owner>(loop);
  const std::function<void(const std::string&, int)> answer =
      owner->work.bind([target = owner.get()](const std::string& text, int number) {
        target->note(text + " " + std::to_string(number));
      });
  answer("first", 1);
  EXPECT_EQ(owner->heard, std::vector<std::string>{"first 1"});
  owner.reset();
  answer("second", 2);  // nothing to tell, nothing touched
}

TEST(OwnedWork, ABoundCallbackMayDestroyItsOwner) {
  EventLoop loop(ClockKind::Virtual);
  auto owner = std::make_unique<Owner>(loop);
  bool finished = false;
  const std::function<void()> closing = owner->work.bind([&] {
    owner.reset();
    finished = true;
  });
  closing();
  EXPECT_TRUE(finished);
  EXPECT_EQ(owner, nullptr);
}

TEST(OwnedWork, CancelStopsWhatIsPendingAndWhatComesAfter) {
  EventLoop loop(ClockKind::Virtual);
  Owner owner(loop);
  const OwnedWork::Poster poster = owner.work.poster();
  for (const PostWay& way : postWays()) way.post(owner.work, [&] { owner.note("before"); });
  owner.work.cancel();
  EXPECT_TRUE(owner.work.cancelled());
  for (const PostWay& way : postWays()) way.post(owner.work, [&] { owner.note("after"); });
  poster.post([&] { owner.note("after, through the earlier poster"); });
  loop.waitUntil(10.0);
  EXPECT_TRUE(owner.heard.empty());
}

TEST(OwnedWork, WorkHandedInFromAnotherThreadRunsOnTheLoopsThread) {
  EventLoop loop(ClockKind::Virtual);
  Owner owner(loop);
  std::optional<std::thread::id> ranOn;
  std::thread other([poster = owner.work.poster(), &ranOn, &owner] {
    poster.post([&ranOn, &owner] {
      ranOn = std::this_thread::get_id();
      owner.note("from the other thread");
    });
  });
  other.join();
  loop.waitUntil(std::nullopt, [&] { return ranOn.has_value(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(owner.heard, std::vector<std::string>{"from the other thread"});
}

TEST(OwnedWork, AnOwnerMayGoWhileAnotherThreadKeepsHandingInWork) {
  EventLoop loop(ClockKind::Virtual);
  auto owner = std::make_unique<Owner>(loop);
  std::atomic<int> handedIn{0};
  std::atomic<bool> stop{false};
  std::latch started(1);
  int ran = 0;
  // The thread holds only its poster, as a network connection holds its way to the loop.
  std::thread other(
      [poster = owner->work.poster(), &handedIn, &stop, &started, &ran, target = owner.get()] {
        started.count_down();
        while (!stop) {
          poster.post([&ran, target] {
            ++ran;
            target->note("line");
          });
          ++handedIn;
        }
      });
  started.wait();
  while (ran < 100) loop.pumpEvents();
  owner.reset();
  const int ranBefore = ran;
  // What was queued before the owner went is dropped unrun.
  loop.pumpEvents();
  // What the thread hands in from now on never reaches the loop: pumps find nothing to run.
  const int handedInAfter = handedIn + 100;
  while (handedIn < handedInAfter) std::this_thread::yield();
  EXPECT_FALSE(loop.pumpEvents());
  stop = true;
  other.join();
  EXPECT_EQ(ran, ranBefore);
}

}  // namespace
}  // namespace vantro::platform

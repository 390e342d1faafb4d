#include "platform/Strand.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantro::platform {
namespace {

TEST(Strand, WorkSuspendsAndIsTakenUpWhereItLeftOff) {
  Strand strand;
  std::vector<std::string> order;
  strand.start([&] {
    order.push_back("first half");
    EXPECT_EQ(Strand::current(), &strand);
    Strand::suspend();
    order.push_back("second half");
  });
  order.push_back("caller");
  EXPECT_TRUE(strand.holdsWork());
  EXPECT_EQ(Strand::current(), nullptr);
  strand.resume();
  EXPECT_FALSE(strand.holdsWork());
  EXPECT_EQ(order, (std::vector<std::string>{"first half", "caller", "second half"}));
  // The strand takes the next work.
  bool again = false;
  strand.start([&] { again = true; });
  EXPECT_TRUE(again);
}

TEST(Strand, AFailureIsThrownAgainOnTheCallersStack) {
  Strand strand;
  EXPECT_THROW(strand.start([] { throw std::runtime_error("no"); }), std::runtime_error);
  EXPECT_FALSE(strand.holdsWork());
  strand.start([] { Strand::suspend(); });
  struct Ending {};
  // Thrown after being taken up again.
  Strand other;
  other.start([] {
    Strand::suspend();
    throw Ending{};
  });
  EXPECT_THROW(other.resume(), Ending);
  strand.resume();
}

TEST(Strand, AStrandCanRunWorkOnAnotherAndGetsControlBack) {
  Strand outer;
  Strand inner;
  std::vector<std::string> order;
  outer.start([&] {
    inner.start([&] {
      order.push_back("inner");
      EXPECT_EQ(Strand::current(), &inner);
      Strand::suspend();
      order.push_back("inner again");
    });
    EXPECT_EQ(Strand::current(), &outer);
    order.push_back("outer");
  });
  // Taken up by someone else than who started it, it goes back to that one.
  inner.resume();
  order.push_back("caller");
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer", "inner again", "caller"}));
}

// Work suspended inside a catch block keeps its exception while other work throws and catches.
TEST(Strand, EachStackKeepsTheExceptionItIsHandling) {
  Strand first;
  Strand second;
  std::string seenAfterResume;
  first.start([&] {
    try {
      throw std::runtime_error("first's");
    } catch (const std::exception&) {
      Strand::suspend();
      try {
        throw;  // the one being handled: still first's
      } catch (const std::exception& again) {
        seenAfterResume = again.what();
      }
    }
  });
  second.start([&] {
    try {
      throw std::runtime_error("second's");
    } catch (const std::exception&) {
      Strand::suspend();
    }
  });
  first.resume();
  second.resume();
  EXPECT_EQ(seenAfterResume, "first's");
  EXPECT_EQ(std::uncaught_exceptions(), 0);
}

// A strand made before the program blocked a signal still runs with it blocked.
TEST(Strand, WorkRunsWithTheCallersSignalMask) {
  Strand strand;
  strand.start([] {});
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigset_t before;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
  bool blockedInside = false;
  strand.start([&] {
    sigset_t now;
    pthread_sigmask(SIG_SETMASK, nullptr, &now);
    blockedInside = sigismember(&now, SIGUSR2) == 1;
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  EXPECT_TRUE(blockedInside);
}

}  // namespace
}  // namespace vantro::platform

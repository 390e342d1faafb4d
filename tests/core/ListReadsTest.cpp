#include "core/ListReads.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/Controls.h"
#include "platform/EventLoop.h"

namespace vantro::core {
namespace {

using platform::testutil::TempFolder;

constexpr int kEntries = 1000;

class ListReadsTest : public ::testing::Test {
 protected:
  ListReadsTest() {
    std::string bytes;
    for (int i = 0; i < kEntries; ++i) bytes += "entry " + std::to_string(i) + "\r\n";
    folder.put("List.txt", bytes);
  }

  // Runs `work` at the first pump of the next read, as a line typed meanwhile would.
  void duringTheRead(platform::EventLoop::Task work) { loop.post(std::move(work)); }
  // Lets everything that is ready run.
  void settle() {
    loop.waitUntil(std::nullopt, [] { return false; });
  }

  TempFolder folder;
  platform::EventLoop loop{platform::ClockKind::Virtual};
  ListReads reads{loop};
  platform::ListBox list;
  platform::ListBox other;
  std::vector<std::string> seen;
};

TEST_F(ListReadsTest, WorkGivenDuringAReadRunsAfterItInOrder) {
  duringTheRead([&] {
    reads.whenNotRead(list, [&] { seen.push_back("first " + std::to_string(list.ListCount())); });
    reads.whenNotRead(list, [&] { seen.push_back("second " + std::to_string(list.ListCount())); });
    // Another list is not being read: its work runs at once.
    reads.whenNotRead(other, [&] { seen.push_back("other " + std::to_string(list.ListCount())); });
  });
  ASSERT_TRUE(reads.load(list, folder / "List.txt"));
  EXPECT_EQ(seen, (std::vector<std::string>{"other 0"}));
  settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"other 0", "first 1000", "second 1000"}));
}

// The fault it prevents: a second read clearing the list under the first, which then appended
// the rest of its entries behind the second's whole list.
TEST_F(ListReadsTest, ASecondReadWaitsForTheFirstAndWhatCameAfterItWaitsForBoth) {
  duringTheRead([&] {
    reads.whenNotRead(list, [&] { reads.load(list, folder / "List.txt"); });
    reads.whenNotRead(list, [&] {
      seen.push_back(std::to_string(list.ListCount()) + (reads.beingRead(list) ? " read" : ""));
    });
  });
  ASSERT_TRUE(reads.load(list, folder / "List.txt"));
  settle();
  EXPECT_EQ(list.ListCount(), kEntries);
  EXPECT_EQ(list.List(kEntries - 1), "entry 999");
  EXPECT_EQ(seen, (std::vector<std::string>{"1000"}));
}

TEST_F(ListReadsTest, AsReadHoldsTheListUntilItsWorkReturns) {
  double ranAt = -1;
  reads.asRead(list, [&] {
    reads.load(list, folder / "List.txt");
    // A command that has read its list answers after a wait; what waits comes after that.
    loop.post([&] { reads.whenNotRead(list, [&] { ranAt = loop.now(); }); });
    loop.waitFor(1.0);
    EXPECT_EQ(ranAt, -1);
  });
  settle();
  EXPECT_DOUBLE_EQ(ranAt, 1.0);
}

// As lines typed one after another: the next starts when the one before it has answered, or,
// when that one runs long (a scroll), a while after it started.
TEST_F(ListReadsTest, WaitingWorkStartsWhenTheOneBeforeFinishesOrHasRunAWhile) {
  std::vector<double> startedAt;
  duringTheRead([&] {
    reads.whenNotRead(list, [&] {
      startedAt.push_back(loop.now());
      loop.waitFor(0.3);
    });
    reads.whenNotRead(list, [&] {
      startedAt.push_back(loop.now());
      loop.waitFor(60.0);
    });
    reads.whenNotRead(list, [&] { startedAt.push_back(loop.now()); });
  });
  reads.load(list, folder / "List.txt");
  settle();
  ASSERT_EQ(startedAt.size(), 3u);
  EXPECT_DOUBLE_EQ(startedAt[0], 0.0);
  EXPECT_DOUBLE_EQ(startedAt[1], 0.3);
  EXPECT_DOUBLE_EQ(startedAt[2], 0.3 + ListReads::kHandOnAfter);
}

TEST_F(ListReadsTest, WaitingWorkThatFailsDoesNotHoldBackTheRest) {
  duringTheRead([&] {
    reads.whenNotRead(list, [] { throw std::runtime_error("a failing step"); });
    reads.whenNotRead(list, [&] { seen.push_back("ran"); });
  });
  reads.load(list, folder / "List.txt");
  settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"ran"}));
}

TEST_F(ListReadsTest, AFileThatCannotBeReadLeavesTheListEmptyAndFree) {
  list.AddItem("old");
  EXPECT_FALSE(reads.load(list, folder / "missing.txt"));
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_FALSE(reads.beingRead(list));
  reads.whenNotRead(list, [&] { seen.push_back("at once"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"at once"}));
}

}  // namespace
}  // namespace vantro::core

#include "core/ChatMonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimClient.h"

namespace vantro::core {
namespace {

using namespace platform;

class ChatMonitorTest : public ::testing::Test {
 protected:
  ChatMonitorTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.addMember("Bob", "Lobby");
    client.start();
  }

  // Collects what one instance raises as "name|text".
  void record(Chat& chat, std::vector<std::string>& into) {
    // The vector is captured by reference, so it has to live for as long as the instance can still
    // be handed lines.
    chat.ChatMsg = [&into](const std::string& name, const std::string& text) {
      into.push_back(name + "|" + text);
    };
  }

  EventLoop loop{ClockKind::Virtual};
  WindowSystem windows{loop};
  Processes processes;
  sim::SimClient client{loop, windows, processes};
  client::ClientWindows clientWindows{loop, windows, processes};
  ChatFeed feed{windows, clientWindows};
};

TEST_F(ChatMonitorTest, EveryWatchingInstanceGetsEachLineOnceIncludingTheUsersOwn) {
  Chat first(feed);
  Chat second(feed);
  Chat idle(feed);
  std::vector<std::string> a, b, c;
  record(first, a);
  record(second, b);
  record(idle, c);
  first.BeginWatch();
  first.BeginWatch();  // a second BeginWatch changes nothing
  second.BeginWatch();

  client.memberSays("Bob", "hello: there");
  client.userSends(".play tune");
  loop.waitUntil(1.0);

  const std::vector<std::string> expected = {"Bob|hello: there", "Me|.play tune"};
  EXPECT_EQ(a, expected);
  EXPECT_EQ(b, expected);
  EXPECT_TRUE(c.empty());
}

TEST_F(ChatMonitorTest, EndWatchStopsLinesEvenThoseAlreadyOnTheirWay) {
  Chat chat(feed);
  std::vector<std::string> seen;
  record(chat, seen);
  chat.BeginWatch();
  client.memberSays("Bob", "one");
  chat.EndWatch();  // before the loop delivered "one"
  client.memberSays("Bob", "two");
  loop.waitUntil(1.0);
  // "one" was said while the watch was on, so whether to raise a line has to be settled at
  // delivery, not when the line appears in the room.
  EXPECT_TRUE(seen.empty());

  chat.BeginWatch();
  client.memberSays("Bob", "three");
  loop.waitUntil(2.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Bob|three"}));
}

TEST_F(ChatMonitorTest, AHandlerThatWaitsLetsTheOtherInstancesHandleTheSameLine) {
  Chat slow(feed);
  Chat quick(feed);
  std::vector<std::string> order;
  slow.ChatMsg = [&](const std::string&, const std::string& text) {
    order.push_back("slow starts " + text);
    loop.waitFor(5.0);
    order.push_back("slow ends " + text);
  };
  quick.ChatMsg = [&](const std::string&, const std::string& text) {
    order.push_back("quick " + text);
  };
  slow.BeginWatch();
  quick.BeginWatch();
  client.memberSays("Bob", "a");
  loop.postDelayed(1.0, [&] { client.memberSays("Bob", "b"); });
  loop.waitUntil(20.0);
  // Each wait ends at its own time: the one that began first ends first.
  EXPECT_EQ(order, (std::vector<std::string>{"slow starts a", "quick a", "slow starts b", "quick b",
                                             "slow ends a", "slow ends b"}));
}

TEST_F(ChatMonitorTest, FollowsTheUserIntoAnotherRoom) {
  Chat chat(feed);
  std::vector<std::string> seen;
  record(chat, seen);
  chat.BeginWatch();
  // The watch began in Lobby and is not started again, so it has to move to the new room by
  // itself.
  client.enterRoom("Den");
  client.memberSays("Dana", "in the den");
  loop.waitUntil(1.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Dana|in the den"}));
  EXPECT_EQ(windows.text(clientWindows.chatRoomNow()), "Den");
}

TEST(SplitRoomLine, SplitsAtTheFirstColonAndDropsOneTab) {
  struct Case {
    std::string line;
    std::string name;
    std::string text;
  };
  // Only the first colon divides and only one tab goes: "Bob:\t\tindented" keeps its second tab. A
  // line break in front is dropped from the name, and a line without a colon is all text with an
  // empty name.
  const std::vector<Case> cases = {
      {"Bob:\thi", "Bob", "hi"},
      {"Bob:\thi: there", "Bob", "hi: there"},
      {"Bob:\t\tindented", "Bob", "\tindented"},
      {"\r\nBob:\thi", "Bob", "hi"},
      {"OnlineHost:\t", "OnlineHost", ""},
      {"no colon at all", "", "no colon at all"},
      {":\tanonymous", "", "anonymous"},
  };
  for (const Case& c : cases) {
    const auto [name, text] = splitRoomLine(c.line);
    EXPECT_EQ(name, c.name) << c.line;
    EXPECT_EQ(text, c.text) << c.line;
  }
}

}  // namespace
}  // namespace vantro::core

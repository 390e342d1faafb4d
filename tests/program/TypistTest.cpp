// The typist on the simulated client in virtual time: each line typed reaches the room once, with
// one press of Enter, and a reply of the bot that takes the person's line out of the input box
// and puts it back does not lose it. Every wait is bounded by a count of Enter presses, so a
// typist that presses Enter without end fails the test instead of hanging it.
#include "program/Typist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BotOnSimClient.h"
#include "core/Bot.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/Processes.h"
#include "platform/Random.h"
#include "platform/WindowSystem.h"
#include "sim/SimClient.h"

namespace vantro::program {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// Far more presses than any case needs: a wait ends early once a typist has gone past it.
constexpr int kRunawayPresses = 50;

class TypistTest : public ::testing::Test, public testing_support::SimClientParts {
 protected:
  TypistTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.start();
    client.onRoomLine = [this](const std::string&, const std::string& name,
                               const std::string& text) {
      shown.push_back(name + ": " + text);
      typist.lineShown(name, text);
    };
    enterWatch_ = windows.addObserver([this](HWND window, UINT message, WPARAM key, LPARAM) {
      if (message == WM_CHAR && key == VK_RETURN && client.room() != nullptr &&
          window == client.room()->input()) {
        ++enterPresses;
      }
    });
    typist.open();
  }
  ~TypistTest() override { windows.removeObserver(enterWatch_); }

  // Runs the loop for `seconds` of virtual time, or until Enter has been pressed far too often.
  void runFor(double seconds) {
    loop.waitUntil(loop.now() + seconds, [this] { return enterPresses > kRunawayPresses; });
  }

  Typist typist{loop, windows, client};
  int enterPresses = 0;
  Lines shown;

 private:
  int enterWatch_ = 0;
};

TEST_F(TypistTest, LinesTypedAheadGoOutOnceEachInTurnWithOneEnterEach) {
  typist.type("first");
  typist.type("second");
  runFor(5);
  EXPECT_EQ(shown, (Lines{"Me: first", "Me: second"}));
  EXPECT_EQ(enterPresses, 2);
  EXPECT_TRUE(typist.idle());
}

// The bot's reply meets the person's line in the input box: the reply takes it out, goes out
// itself and puts it back; the typist presses Enter for it again, and both lines are shown once.
TEST_F(TypistTest, ALineAReplyTookOutAndPutBackStillGoesOutOnce) {
  testing_support::BotParts parts{*this};
  core::Bot& bot = parts.bot;
  typist.type("hello");
  ASSERT_EQ(client.room()->inputText(), "hello");
  bot.chat.SendChat("reply");
  runFor(5);
  EXPECT_EQ(shown, (Lines{"Me: reply", "Me: hello"}));
  EXPECT_EQ(enterPresses, 3) << "the person's, the reply's and one more for the line put back";
  EXPECT_TRUE(typist.idle());
  EXPECT_EQ(client.room()->inputText(), "");
}

// The input box holds text up to a NUL byte, and Enter on an empty box sends nothing: such a line
// goes out as far as the box holds it, or not at all, and the lines after it still go out.
TEST_F(TypistTest, ALineTheBoxCannotHoldWholeNeverStopsTheLinesAfterIt) {
  using namespace std::string_literals;
  for (const std::string& line : {"a\0b"s, "\0"s, ""s, "\0\0tail"s, "last"s}) typist.type(line);
  runFor(5);
  EXPECT_EQ(shown, (Lines{"Me: a", "Me: last"}));
  EXPECT_EQ(enterPresses, 2);
  EXPECT_TRUE(typist.idle());
}

// A room where someone talks every 0.3 s: in the simulated room the person waits for a quiet
// moment that never comes; on a live network his line goes out at once.
class BusyRoomTypistTest : public ::testing::TestWithParam<bool>,
                           public testing_support::SimClientParts {
 protected:
  BusyRoomTypistTest() {
    client.setScreenName("Me");
    client.addRoom("Lobby");
    client.addMember("Bob", "Lobby");
    client.start();
    client.onRoomLine = [this](const std::string&, const std::string& name,
                               const std::string& text) {
      if (name == "Me") shownAt.push_back(loop.now());
      typist.lineShown(name, text);
    };
    typist.open();
  }

  void chatter(double seconds) {
    for (double at = 0.3; at < seconds; at += 0.3) {
      work.postDelayed(at, [this] { client.memberSays("Bob", "chatting"); });
    }
  }

  Typist typist{loop, windows, client, GetParam()};
  std::vector<double> shownAt;
  OwnedWork work{loop};
};

TEST_P(BusyRoomTypistTest, TheLineWaitsForQuietOnlyInTheSimulatedRoom) {
  const bool live = GetParam();
  chatter(20);
  loop.waitFor(1.0);
  const double typedAt = loop.now();
  typist.type(".mp3?");
  loop.waitFor(30);
  ASSERT_EQ(shownAt.size(), 1u);
  if (live) {
    EXPECT_LT(shownAt[0] - typedAt, 0.2);
  } else {
    EXPECT_GT(shownAt[0] - typedAt, 19.0) << "the room was never quiet before the chatter ended";
  }
}

INSTANTIATE_TEST_SUITE_P(SimulatedAndLive, BusyRoomTypistTest, ::testing::Bool());

TEST(TypistWithoutRoom, OnALiveNetworkALineWaitsForARoomOnlySoLong) {
  testing_support::SimClientParts parts;
  parts.client.setScreenName("Me");
  parts.client.start();
  parts.client.userClosesRoom();
  Typist typist{parts.loop, parts.windows, parts.client, true};
  Lines notSent;
  typist.onNotSent = [&notSent](const std::string& line) { notSent.push_back(line); };
  typist.open();
  typist.type("hello");
  parts.loop.waitFor(Typist::kRoomWaitSeconds - 1);
  EXPECT_TRUE(notSent.empty());
  parts.loop.waitFor(2);
  EXPECT_EQ(notSent, (Lines{"hello"}));
  EXPECT_TRUE(typist.idle());
}

}  // namespace
}  // namespace vantro::program

// The typist on the simulated client in virtual time: each line typed reaches the room once, with
// one press of Enter, and a reply of the bot that takes the person's line out of the input box
// and puts it back does not lose it. Every wait is bounded by a count of Enter presses, so a
// typist that presses Enter without end fails the test instead of hanging it.
#include "program/Typist.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// An announcement typed straight into the box (no saving, no waiting) meets the person's line on
// its way: the line still goes out once, after the announcement.
TEST_F(TypistTest, ALineAnAnnouncementOverwroteStillGoesOutOnce) {
  testing_support::BotParts parts{*this};
  core::Bot& bot = parts.bot;
  typist.type("hello");
  typist.type("after");
  bot.client.SendChatRaw("announcement");
  runFor(5);
  EXPECT_EQ(shown, (Lines{"Me: announcement", "Me: hello", "Me: after"}));
  EXPECT_TRUE(typist.idle());
  EXPECT_EQ(client.room()->inputText(), "");
}

// Whatever the bot sends meanwhile (replies that wait for the client, announcements that do not,
// replies sent inside another reply's wait), every line typed reaches the room whole, once, in
// the order typed, and the box is empty at the end.
enum class Send { Reply, Announcement };
struct BotLine {
  double at;
  Send how;
};
struct Schedule {
  std::string name;
  double latency;
  std::vector<double> typedAt;  // when each of the person's lines is typed
  std::vector<BotLine> bot;
};

// Runs the schedule on a fresh client and bot; the person's lines as the room showed them, and
// whether the typist ended idle with the box empty.
struct Outcome {
  Lines mine;
  Lines expected;
  bool idle = false;
  std::string boxLeft;
};

Outcome runSchedule(const Schedule& c) {
  testing_support::SimClientParts parts;
  parts.client.setLatency(c.latency);
  parts.client.setScreenName("Me");
  parts.client.addRoom("Lobby");
  parts.client.start();
  Typist person{parts.loop, parts.windows, parts.client};
  testing_support::BotParts botParts{parts};
  core::Bot& bot = botParts.bot;
  Outcome outcome;
  parts.client.onRoomLine = [&](const std::string&, const std::string& name,
                                const std::string& text) {
    if (text.rfind("line ", 0) == 0) outcome.mine.push_back(name + ": " + text);
    person.lineShown(name, text);
  };
  person.open();
  for (std::size_t i = 0; i < c.typedAt.size(); ++i) {
    const std::string line = "line " + std::to_string(i + 1) + " typed whole";
    outcome.expected.push_back("Me: " + line);
    parts.loop.postAt(c.typedAt[i], [&person, line] { person.type(line); });
  }
  for (std::size_t i = 0; i < c.bot.size(); ++i) {
    const std::string text = "bot " + std::to_string(i + 1);
    if (c.bot[i].how == Send::Reply) {
      parts.loop.postAt(c.bot[i].at, [&bot, text] { bot.chat.SendChat(text); });
    } else {
      parts.loop.postAt(c.bot[i].at, [&bot, text] { bot.client.SendChatRaw(text); });
    }
  }
  parts.loop.waitUntil(parts.loop.now() + 60,
                       [&] { return outcome.mine.size() > outcome.expected.size(); });
  outcome.idle = person.idle();
  outcome.boxLeft = parts.client.room()->inputText();
  parts.client.onRoomLine = nullptr;
  return outcome;
}

// Whatever the bot sends meanwhile (replies that wait for the client, announcements that do not,
// replies sent inside another reply's wait), every line typed reaches the room whole, once, in
// the order typed, and the box is empty at the end.
TEST(TypistAmongBotLines, EveryLineTypedGoesOutOnceInOrderWhateverTheBotSends) {
  const std::vector<Schedule> cases = {
      {"announcement just after each line",
       0.05,
       {0, 0, 1, 2.02},
       {{0.01, Send::Announcement}, {1.01, Send::Announcement}, {2.03, Send::Announcement}}},
      {"two announcements in a row",
       0.05,
       {0, 0.5},
       {{0.01, Send::Announcement}, {0.02, Send::Announcement}}},
      {"a reply inside a reply's wait",
       0.05,
       {0, 0, 0},
       {{0.01, Send::Reply}, {0.02, Send::Reply}, {0.03, Send::Announcement}}},
      {"an announcement inside a reply's wait",
       0.2,
       {0, 0.1, 0.15},
       {{0.05, Send::Reply}, {0.1, Send::Announcement}, {0.12, Send::Reply}}},
      {"a slow client and a busy bot",
       0.3,
       {0, 0, 0.2, 0.7, 0.75, 1.9},
       {{0.1, Send::Announcement},
        {0.15, Send::Reply},
        {0.4, Send::Reply},
        {0.45, Send::Announcement},
        {0.8, Send::Announcement},
        {1.0, Send::Reply},
        {1.95, Send::Announcement},
        {2.0, Send::Reply}}},
  };
  for (const Schedule& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = runSchedule(c);
    EXPECT_EQ(outcome.mine, outcome.expected);
    EXPECT_TRUE(outcome.idle);
    EXPECT_EQ(outcome.boxLeft, "");
  }
}

// The same on schedules drawn at random (from a fixed start, so a failure repeats): the person's
// lines, the client's speed and the bot's lines of both kinds at any moment.
TEST(TypistAmongBotLines, RandomSchedulesLoseNothing) {
  platform::Random random(7);
  int failed = 0;
  for (int run = 0; run < 3000 && failed < 5; ++run) {
    Schedule c;
    c.name = "run " + std::to_string(run);
    c.latency = 0.01 + random.next() * 1.2;
    const int lines = 1 + static_cast<int>(random.next() * 6);
    for (int i = 0; i < lines; ++i) c.typedAt.push_back(random.next() * 3);
    std::sort(c.typedAt.begin(), c.typedAt.end());
    const int sends = static_cast<int>(random.next() * 16);
    for (int i = 0; i < sends; ++i) {
      c.bot.push_back({random.next() * 3, random.next() < 0.5 ? Send::Reply : Send::Announcement});
    }
    const Outcome outcome = runSchedule(c);
    if (outcome.mine != outcome.expected || !outcome.idle || !outcome.boxLeft.empty()) {
      ++failed;
      std::string text = c.name + " latency " + std::to_string(c.latency) + " typed:";
      for (double t : c.typedAt) text += " " + std::to_string(t);
      text += " bot:";
      for (const BotLine& b : c.bot) {
        text += std::string(" ") + (b.how == Send::Reply ? "R" : "A") + std::to_string(b.at);
      }
      text += " shown:";
      for (const auto& l : outcome.mine) text += " [" + l + "]";
      text += " idle " + std::to_string(outcome.idle) + " box [" + outcome.boxLeft + "]";
      ADD_FAILURE() << text;
    }
  }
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

// The live session every front end runs, on a screen that writes down what it is told: the order
// in which its parts go, what reaches the screen from where, and a command typed into the room
// answered by the bot. It runs in virtual time, but for the input read on a thread of its own,
// which needs the real clock; every wait there is for a condition the run reaches by itself.
#include "program/LiveSession.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "media/ForwardingPlayer.h"
#include "program/TypedRun.h"
#include "sim/ScenarioWorld.h"

namespace vantro::program {
namespace {

using platform::testutil::TempFolder;
using Log = std::vector<std::string>;

// A person who is online: Yes wherever a box has it, else OK.
class YesBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxAnswer show(const std::string&, const std::string&,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon) override {
    return platform::hasButton(buttons, platform::MessageBoxAnswer::Yes)
               ? platform::MessageBoxAnswer::Yes
               : platform::MessageBoxAnswer::Ok;
  }
};

// A player that notes when it goes.
class NotedPlayer final : public media::ForwardingPlayer {
 public:
  NotedPlayer(std::unique_ptr<media::MediaPlayer> inner, Log& log)
      : ForwardingPlayer(std::move(inner)), log_(log) {}
  ~NotedPlayer() override { log_.push_back("jukebox player gone"); }

 private:
  Log& log_;
};

class RecordingScreen : public LiveScreen {
 public:
  explicit RecordingScreen(Log& log) : log_(log) {}
  ~RecordingScreen() override { log_.push_back("screen gone"); }

  platform::MessageBoxes& messageBoxes() override { return boxes_; }
  void report(const std::string& text) override { log_.push_back("report " + text); }
  void opened() override { log_.push_back("opened"); }
  void botEvent(const std::string& event) override { log_.push_back("bot " + event); }
  void printLine(const std::string& name, const std::string& text) override {
    log_.push_back("printed " + name + ": " + text);
  }
  void roomLine(const std::string& name, const std::string& text) override {
    log_.push_back("shown " + name + ": " + text);
  }
  // Lines that start with "answer " stand for answers to a box that waits.
  bool takeLine(const std::string& line) override {
    if (line.rfind("answer ", 0) != 0) return false;
    log_.push_back("took " + line);
    return true;
  }
  void inputEnded() override { log_.push_back("input ended"); }
  std::unique_ptr<media::MediaPlayer> watchJukebox(
      std::unique_ptr<media::MediaPlayer> player) override {
    return std::make_unique<NotedPlayer>(std::move(player), log_);
  }

 private:
  Log& log_;
  YesBoxes boxes_;
};

// Media keys that note when they are opened on the bot and when they go.
class NotedControls : public MediaControls {
 public:
  explicit NotedControls(Log& log) : log_(log) {}
  ~NotedControls() override { log_.push_back("media keys gone"); }
  std::unique_ptr<media::MediaPlayer> watchJukebox(
      std::unique_ptr<media::MediaPlayer> player) override {
    return player;
  }
  std::unique_ptr<media::MediaPlayer> watchPlayerWindow(
      std::unique_ptr<media::MediaPlayer> player) override {
    return player;
  }
  void open(BotProgram&) override { log_.push_back("media keys open"); }

 private:
  Log& log_;
};

// The scripted room as a network's: it says so when it signs on, and notes when it goes.
class NotedWorld : public sim::ScenarioWorld {
 public:
  NotedWorld(platform::EventLoop& loop, StatusSink status, Log& log)
      : ScenarioWorld(loop), status_(std::move(status)), log_(log) {
    setScreenName("Me");
    addMember("Bob", "Lobby");
  }
  ~NotedWorld() override { log_.push_back("world gone"); }
  void signOn() override {
    status_("signing on");
    ScenarioWorld::signOn();
  }

 private:
  StatusSink status_;
  Log& log_;
};

bool has(const Log& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// Whether an entry starts with `start` and holds `part` further on.
bool hasPart(const Log& log, const std::string& start, const std::string& part) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& entry) {
    return entry.rfind(start, 0) == 0 && entry.find(part, start.size()) != std::string::npos;
  });
}

// Where `entry` stands in the log; past the end when it is not there.
std::size_t place(const Log& log, const std::string& entry) {
  return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

Log gone(const Log& log) {
  Log out;
  for (const std::string& entry : log) {
    if (entry.ends_with(" gone")) out.push_back(entry);
  }
  return out;
}

class LiveSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    home_.put("dIr3.ini", "[trig]\r\ntig=.\r\n[font]\r\nfoo=Arial\r\n");
    options_.home = home_.path();
    options_.world.members = {"Bob"};
    setup_.clock = platform::ClockKind::Virtual;
    setup_.makeScreen = [this](LiveSession&) { return std::make_unique<RecordingScreen>(log_); };
  }

  void onNotedWorld() {
    options_.network = [this](platform::EventLoop& loop, StatusSink status) {
      return std::make_unique<NotedWorld>(loop, std::move(status), log_);
    };
  }
  void withMediaKeys() {
    options_.mediaControls = [this](platform::EventLoop&) {
      return std::make_unique<NotedControls>(log_);
    };
  }

  std::unique_ptr<LiveSession> makeSession() {
    return std::make_unique<LiveSession>(options_, setup_);
  }

  Log log_;
  TempFolder home_;
  SessionOptions options_;
  LiveSetup setup_;
};

TEST_F(LiveSessionTest, TheBotGoesFirstItsMediaKeysBeforeItThenTheScreenThenTheClient) {
  onNotedWorld();
  withMediaKeys();
  makeSession().reset();
  EXPECT_EQ(gone(log_),
            (Log{"media keys gone", "jukebox player gone", "screen gone", "world gone"}));
}

TEST_F(LiveSessionTest, EndingTheBotLeavesTheScreenAndTheRoom) {
  onNotedWorld();
  withMediaKeys();
  auto session = makeSession();
  ASSERT_NE(session->bot(), nullptr);
  EXPECT_TRUE(has(log_, "media keys open"));
  session->endBot();
  EXPECT_EQ(session->bot(), nullptr);
  EXPECT_EQ(gone(log_), (Log{"media keys gone", "jukebox player gone"}));
  session->client().userGoesToKeyword("music");
  EXPECT_TRUE(has(log_, "report keyword \"music\"")) << ::testing::PrintToString(log_);
}

TEST_F(LiveSessionTest, WhatWasReportedBeforeTheScreenStoodReachesItFirstAndInOrder) {
  onNotedWorld();
  auto session = makeSession();
  ASSERT_GE(log_.size(), 2u);
  EXPECT_EQ(log_[0], "report signing on");
  EXPECT_EQ(log_[1], "opened");
  session->client().userGoesToKeyword("music");
  EXPECT_EQ(log_.back(), "report keyword \"music\"");
}

TEST_F(LiveSessionTest, ATypedCommandReachesTheRoomAndTheBotAnswers) {
  auto session = makeSession();
  session->startBot();
  session->typist().open();
  session->typist().type(".font?");
  session->loop().waitUntil(session->loop().now() + 30, [this] {
    return hasPart(log_, "printed Me: ", " current font [Arial]");
  });
  EXPECT_TRUE(has(log_, "printed Me: .font?")) << ::testing::PrintToString(log_);
  EXPECT_TRUE(has(log_, "shown Me: .font?")) << ::testing::PrintToString(log_);
  EXPECT_TRUE(hasPart(log_, "printed Me: ", " current font [Arial]"))
      << ::testing::PrintToString(log_);
  EXPECT_TRUE(has(log_, "bot bot window shown")) << ::testing::PrintToString(log_);
}

TEST_F(LiveSessionTest, TheGreetingAndTheRoomsLinesReachTheScreenAsItAsks) {
  struct Case {
    const char* name;
    bool attended;
    bool printsRoom;
    bool printed;  // through the bot's chat feed
    bool shown;    // as the client shows it
  };
  const Case cases[] = {
      {"a person reading the feed", true, true, true, true},
      {"a person reading the client", true, false, false, true},
      {"nobody there", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    setup_.attended = c.attended;
    setup_.printsRoom = c.printsRoom;
    options_.runBot = false;
    auto session = makeSession();
    session->loop().waitFor(3);
    EXPECT_EQ(has(log_, "printed Bob: hi all"), c.printed) << ::testing::PrintToString(log_);
    EXPECT_EQ(has(log_, "shown Bob: hi all"), c.shown) << ::testing::PrintToString(log_);
  }
}

TEST_F(LiveSessionTest, AProgramExitEndsTheBotAtOnceAndTheScreenStaysForTheLastLines) {
  withMediaKeys();
  auto session = makeSession();
  session->typist().type(".exit");
  EXPECT_EQ(runTypedSession(*session), 0);
  EXPECT_EQ(session->bot(), nullptr);
  EXPECT_TRUE(hasPart(log_, "printed Me: ", "unloaded by")) << ::testing::PrintToString(log_);
  EXPECT_EQ(gone(log_), (Log{"media keys gone", "jukebox player gone"}));
}

TEST_F(LiveSessionTest, TheEndOfTheInputEndsATypedRunAndTheBotStays) {
  auto session = makeSession();
  session->typist().type(".font?");
  session->endInput();
  EXPECT_EQ(runTypedSession(*session), 0);
  EXPECT_NE(session->bot(), nullptr);
  EXPECT_TRUE(has(log_, "input ended"));
  EXPECT_TRUE(hasPart(log_, "printed Me: ", " current font [Arial]"))
      << ::testing::PrintToString(log_);
}

TEST_F(LiveSessionTest, LinesReadAreTypedUnlessTheScreenTakesThem) {
  std::istringstream in("answer yes\r\n.font?\n");
  setup_.clock = platform::ClockKind::Real;
  setup_.input = &in;
  auto session = makeSession();
  EXPECT_EQ(runTypedSession(*session), 0);
  EXPECT_TRUE(session->inputEnded());
  EXPECT_TRUE(has(log_, "took answer yes")) << ::testing::PrintToString(log_);
  EXPECT_FALSE(hasPart(log_, "", "Me: answer yes")) << ::testing::PrintToString(log_);
  EXPECT_TRUE(has(log_, "printed Me: .font?")) << ::testing::PrintToString(log_);
  EXPECT_LT(place(log_, "took answer yes"), place(log_, "input ended"));
}

}  // namespace
}  // namespace vantro::program

// The network world against a scripted server, in virtual time.
#include "irc/IrcWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::irc {
namespace {

class FakeServer : public Transport {
 public:
  void open(const Endpoint& endpoint, Handlers handlers) override {
    ++opened;
    endpoint_ = endpoint;
    handlers_ = std::move(handlers);
  }
  void send(const std::string& line) override { sent.push_back(line); }
  void close() override { handlers_ = {}; }

  void accept() { handlers_.connected(); }
  void says(const std::string& line) { handlers_.line(line); }
  void drops(const std::string& reason) {
    Handlers gone = std::move(handlers_);
    handlers_ = {};
    gone.closed(reason);
  }
  bool open() const { return static_cast<bool>(handlers_.line); }
  std::vector<std::string> take() { return std::exchange(sent, {}); }

  int opened = 0;
  std::vector<std::string> sent;

 private:
  Endpoint endpoint_;
  Handlers handlers_;
};

class Recorder : public sim::WorldListener {
 public:
  void lineSaid(const std::string& room, const std::string& name,
                const std::string& text) override {
    events.push_back("line " + room + " " + name + ": " + text);
  }
  void personJoined(const std::string& room, const std::string& name) override {
    events.push_back("joined " + room + " " + name);
  }
  void personLeft(const std::string& room, const std::string& name) override {
    events.push_back("left " + room + " " + name);
  }
  void userEntered(const std::string& room) override { events.push_back("entered " + room); }
  void roomRefused(const std::string& room) override { events.push_back("refused " + room); }
  void transferChanged(sim::TransferKind) override {}
  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

class IrcWorldTest : public ::testing::Test {
 protected:
  IrcWorldTest() { config.server.host = "irc.example.net"; }

  void start() {
    auto transport = std::make_unique<FakeServer>();
    server = transport.get();
    world = std::make_unique<IrcWorld>(loop, config, bounds, std::move(transport));
    world->onStatus = [this](const std::string& text) { status.push_back(text); };
    world->setListener(&recorder);
    world->signOn();
  }

  // Connected, welcomed and in #music with alice and bob.
  void startInChannel() {
    start();
    server->accept();
    server->says(":srv 001 DJ :Welcome");
    server->says(":DJ!dj@host.example JOIN #music");
    server->says(":srv 353 DJ = #music :DJ @alice +bob");
    server->says(":srv 366 DJ #music :End of NAMES list");
    server->take();
    recorder.take();
  }

  platform::EventLoop loop{platform::ClockKind::Virtual};
  IrcConfig config{{}, "DJ", "#music", "", ""};
  IrcBounds bounds;
  FakeServer* server = nullptr;
  std::unique_ptr<IrcWorld> world;
  Recorder recorder;
  std::vector<std::string> status;
};

TEST_F(IrcWorldTest, SignsOnNegotiatesCapabilitiesAndJoins) {
  config.saslAccount = "dj";
  config.password = "s3cret";
  start();
  server->accept();
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP LS 302", "NICK DJ", "USER DJ 0 * DJ"}));
  server->says(":srv CAP * LS * :multi-prefix sasl=PLAIN,EXTERNAL");
  EXPECT_TRUE(server->take().empty());  // more to come
  server->says(":srv CAP * LS :message-tags server-time away-notify");
  EXPECT_EQ(server->take(),
            (std::vector<std::string>{"CAP REQ :message-tags multi-prefix sasl server-time"}));
  server->says(":srv CAP DJ ACK :message-tags multi-prefix sasl server-time");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"AUTHENTICATE PLAIN"}));
  server->says("AUTHENTICATE +");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"AUTHENTICATE ZGoAZGoAczNjcmV0"}));
  server->says(":srv 903 DJ :SASL authentication successful");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP END"}));
  server->says(":srv 001 DJ :Welcome");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #music"}));
  server->says("@time=2024-01-01T00:00:00Z :DJ!dj@host JOIN #music");
  server->says(":srv 353 DJ = #music :@DJ @+alice bob");
  EXPECT_TRUE(recorder.events.empty()) << "the room opens once its people are known";
  server->says(":srv 366 DJ #music :End");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"entered #music"}));
  EXPECT_EQ(world->userRoom(), "#music");
  EXPECT_EQ(world->peopleIn("#MUSIC"), (std::vector<std::string>{"DJ", "alice", "bob"}));
  EXPECT_EQ(world->people().person("alice")->modes, "@+");
  for (const std::string& text : status) EXPECT_EQ(text.find("s3cret"), std::string::npos);
}

TEST_F(IrcWorldTest, AServerPasswordGoesAsPassAndASaslFailureIsNoDeadEnd) {
  config.password = "pw";
  start();
  server->accept();
  EXPECT_EQ(server->take(),
            (std::vector<std::string>{"CAP LS 302", "PASS pw", "NICK DJ", "USER DJ 0 * DJ"}));
  // A server without the capabilities wanted: negotiation ends at once.
  server->says(":srv CAP * LS :away-notify");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP END"}));
}

TEST_F(IrcWorldTest, TakesTheNextNickWhileTheWantedOneIsInUse) {
  start();
  server->accept();
  server->take();
  server->says(":srv 433 * DJ :Nickname is already in use");
  server->says(":srv 433 * DJ_ :Nickname is already in use");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"NICK DJ_", "NICK DJ__"}));
  server->says(":srv 001 DJ__ :Welcome");
  EXPECT_EQ(world->nick(), "DJ__");
  // The client knows its user by one name all along: his lines and his place among the people.
  EXPECT_EQ(world->screenName(), "DJ");
  server->says(":DJ__!dj@h JOIN #music");
  server->says(":srv 353 DJ__ = #music :alice @DJ__");
  server->says(":srv 366 DJ__ #music :End");
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"alice", "DJ"}));
  world->say(".mp3?");
  EXPECT_EQ(recorder.take().back(), "line #music DJ: .mp3?");
  // The one who has the nick is someone else: his lines are not the user's.
  server->says(":DJ!x@elsewhere JOIN #music");
  server->says(":DJ!x@elsewhere PRIVMSG #music :.exit");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"joined #music DJ (other)",
                                                       "line #music DJ (other): .exit"}));
  server->says(":DJ__!dj@h NICK DJ___");
  EXPECT_TRUE(recorder.take().empty());
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"alice", "DJ", "DJ (other)"}));
}

TEST_F(IrcWorldTest, FollowsWhoComesLeavesAndIsRenamed) {
  startInChannel();
  server->says(":carol!c@h JOIN #music");
  server->says(":carol!c@h JOIN #elsewhere");
  server->says(":bob!b@h PART #music :bye");
  server->says(":alice!a@h NICK alicia");
  server->says(":alicia!a@h KICK #music carol :out");
  server->says(":zed!z@h QUIT :gone");  // never here
  server->says(":srv MODE #music +o-o+b alicia alicia *!*@spam");
  EXPECT_EQ(recorder.take(),
            (std::vector<std::string>{"joined #music carol", "left #music bob", "left #music alice",
                                      "joined #music alicia", "left #music carol"}));
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"DJ", "alicia"}));
  EXPECT_EQ(world->people().person("alicia")->modes, "");
  EXPECT_TRUE(world->account().locateAnswer("alicia"));
  EXPECT_FALSE(world->account().locateAnswer("bob"));
}

TEST_F(IrcWorldTest, LinesFromOthersArriveAsRoomMarkup) {
  startInChannel();
  server->says(":alice!a@h PRIVMSG #music :\x02hi\x02 <b>");
  server->says(
      ":alice!a@h PRIVMSG #music :\x01"
      "ACTION waves\x01");
  server->says(":alice!a@h PRIVMSG #music :\x01VERSION\x01");
  server->says(":alice!a@h PRIVMSG DJ :private");
  server->says(":alice!a@h NOTICE #music :notice");
  server->says(":bad\x07nick!a@h PRIVMSG #music :x");
  // Not UTF-8: read as Windows-1252.
  server->says(":bob!b@h PRIVMSG #music :caf\xe9 \x93quoted\x94");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{
                                 "line #music alice: <b>hi</b> &lt;b>",
                                 "line #music alice: <i>waves</i>", "line #music badnick: x",
                                 "line #music bob: caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d"}));
  EXPECT_TRUE(server->take().empty()) << "no answer to CTCP requests";
}

TEST_F(IrcWorldTest, TheUsersLineGoesOutAndShowsAtOnce) {
  startInChannel();
  world->say("<font color=#ff0000>now playing</font><br>next");
  EXPECT_EQ(
      recorder.take(),
      (std::vector<std::string>{"line #music DJ: <font color=#ff0000>now playing</font><br>next"}));
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG #music :\x03"
                                                      "04now playing\x0f",
                                                      "PRIVMSG #music next"}));
}

TEST_F(IrcWorldTest, ALongLineIsSplitToFitWhatTheServerPassesOn) {
  startInChannel();
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\xe2\x99\xaa ";  // "♪ " is four bytes
  world->say(text);
  const std::vector<std::string> lines = server->take();
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  const std::string relayPrefix = ":DJ!dj@host.example ";
  for (const std::string& line : lines) {
    EXPECT_LE(relayPrefix.size() + line.size() + 2, 512u) << line;
    ASSERT_EQ(line.rfind("PRIVMSG #music :", 0), 0u);
    joined += line.substr(16);
  }
  EXPECT_EQ(joined, text);
}

TEST_F(IrcWorldTest, FloodControlSpacesLinesOutAndKeepsTheirOrder) {
  bounds.floodRate = 2;
  bounds.floodBurst = 5;
  startInChannel();
  for (int i = 1; i <= 26; ++i) world->say("line " + std::to_string(i));
  EXPECT_EQ(server->take().size(), 4u) << "the burst (less the JOIN) goes at once";
  loop.waitFor(5.0);
  EXPECT_EQ(server->take().size(), 10u);
  loop.waitFor(10.0);
  const std::vector<std::string> rest = server->take();
  ASSERT_EQ(rest.size(), 12u);
  EXPECT_EQ(rest.back(), "PRIVMSG #music :line 26");
}

TEST_F(IrcWorldTest, ARefusedChannelShowsTheClientsDialogAndTheUserStays) {
  startInChannel();
  world->askToEnter("full room");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #full_room"}));
  world->askToEnter("#locked");
  server->says(":srv 471 DJ #full_room :Cannot join channel (+l)");
  server->says(":srv 473 DJ #locked :Cannot join channel (+i)");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"refused #full_room", "refused #locked"}));
  EXPECT_EQ(world->userRoom(), "#music");
}

TEST_F(IrcWorldTest, EnteringAnotherChannelLeavesTheFirst) {
  startInChannel();
  world->askToEnter("Jazz");
  server->says(":DJ!dj@h JOIN #Jazz");
  server->says(":srv 366 DJ #Jazz :End");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"entered #Jazz"}));
  EXPECT_EQ(server->take(), (std::vector<std::string>{"JOIN #Jazz", "PART #music"}));
  EXPECT_EQ(world->peopleIn("#music"), std::vector<std::string>());
}

TEST_F(IrcWorldTest, AskingForSilenceThenDroppingASilentServer) {
  bounds.silenceSeconds = 10;
  bounds.pingWaitSeconds = 5;
  startInChannel();
  loop.waitFor(9.5);
  EXPECT_TRUE(server->take().empty());
  loop.waitFor(1.0);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PING vantro"}));
  server->says(":srv PONG srv vantro");
  loop.waitFor(9.0);
  EXPECT_TRUE(server->take().empty()) << "the answer counts as hearing from the server";
  loop.waitFor(2.0);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PING vantro"}));
  loop.waitFor(5.5);
  EXPECT_FALSE(server->open());
  EXPECT_EQ(world->userRoom(), "#music") << "the room stays while the bot reconnects";
}

TEST_F(IrcWorldTest, ReconnectsWithGrowingWaitsAndRejoinsTheSameRoom) {
  bounds.retryMaxSeconds = 8;
  startInChannel();
  server->drops("connection lost");
  EXPECT_EQ(server->opened, 1);
  loop.waitFor(2.1);
  EXPECT_EQ(server->opened, 2);
  server->drops("refused");
  loop.waitFor(3.9);
  EXPECT_EQ(server->opened, 2);
  loop.waitFor(0.2);
  EXPECT_EQ(server->opened, 3);
  server->drops("refused");
  loop.waitFor(8.1);
  server->drops("refused");
  loop.waitFor(8.1);
  EXPECT_EQ(server->opened, 5) << "the wait stops growing at the most";
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  EXPECT_EQ(server->take().back(), "JOIN #music");
  server->says(":DJ!dj@h JOIN #music");
  server->says(":srv 353 DJ = #music :DJ alice carol");
  server->says(":srv 366 DJ #music :End");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"left #music bob", "joined #music carol"}));
  // Success starts the waits over.
  server->drops("again");
  loop.waitFor(2.1);
  EXPECT_EQ(server->opened, 6);
}

TEST_F(IrcWorldTest, LinesSaidWhileTheConnectionIsDownGoOutWhenItIsBack) {
  bounds.backlogLines = 3;
  startInChannel();
  server->drops("connection lost");
  for (int i = 1; i <= 4; ++i) world->say("line " + std::to_string(i));
  EXPECT_EQ(recorder.take().size(), 4u) << "the room shows them as said";
  loop.waitFor(2.1);
  server->accept();
  server->says(":srv 001 DJ :Welcome");
  std::vector<std::string> sent = server->take();
  ASSERT_GE(sent.size(), 4u);
  sent.erase(sent.begin(), sent.end() - 4);
  EXPECT_EQ(sent, (std::vector<std::string>{"JOIN #music", "PRIVMSG #music :line 2",
                                            "PRIVMSG #music :line 3", "PRIVMSG #music :line 4"}));
  EXPECT_NE(std::find(status.begin(), status.end(),
                      "too many lines waiting for the connection; the oldest are dropped"),
            status.end());
}

TEST_F(IrcWorldTest, AServerThatNeverAnswersIsGivenUpOnInBoundedTime) {
  bounds.connectSeconds = 5;
  start();
  server->accept();
  loop.waitFor(6.0);
  EXPECT_FALSE(server->open());
  ASSERT_FALSE(status.empty());
  EXPECT_NE(
      std::find(status.begin(), status.end(), "disconnected: no answer from the server within 5 s"),
      status.end());
}

TEST_F(IrcWorldTest, IgnoringAndPrivateMessages) {
  startInChannel();
  world->setIgnored("Alice", true);
  EXPECT_TRUE(world->isIgnored("alice"));
  world->setIgnored("ALICE", false);
  EXPECT_FALSE(world->isIgnored("alice"));
  world->account().sendInstantMessage("alice", "hi there");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"PRIVMSG alice :hi there"}));
}

}  // namespace
}  // namespace vantro::irc

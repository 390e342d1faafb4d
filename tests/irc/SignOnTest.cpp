// Signing on against a scripted server, in virtual time: who counts as the user under the
// server's case mapping, nicks refused and taken back, and sign-ins that fail loudly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "irc/IrcWorld.h"

namespace vantro::irc {
namespace {

using testutil::FakeServer;
using testutil::Recorder;

class SignOnTest : public testutil::ScriptedWorldTest {
 protected:
  // Connected and past the capabilities, which the server has none of.
  void startWithoutCaps() {
    start();
    server->accept();
    server->says(":srv CAP * LS :");
    server->take();
  }

  void enterChannel(const std::string& nick, const std::string& names) {
    server->says(":" + nick + "!u@h JOIN #music");
    server->says(":srv 353 " + nick + " = #music :" + names);
    server->says(":srv 366 " + nick + " #music :End");
    server->take();
    recorder.take();
  }

  bool saidStatus(const std::string& text) const {
    return std::any_of(status.begin(), status.end(), [&text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }
  bool sent(const std::vector<std::string>& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(SignOnTest, OnAnAsciiServerANickThatFoldsAlikeUnderRfc1459IsSomeoneElse) {
  config.nick = "DJ[";
  startWithoutCaps();
  server->says(":srv 001 DJ[ :Welcome");
  server->says(":srv 005 DJ[ CASEMAPPING=ascii NICKLEN=15 :are supported");
  enterChannel("DJ[", "DJ[ dj{");
  server->says(":dj{!x@elsewhere PRIVMSG #music :.exit");
  server->says(":DJ[!u@h PRIVMSG #music :.mp3?");  // the server echoing the user's own line
  EXPECT_EQ(recorder.take(),
            (std::vector<std::string>{"line #music dj{: .exit", "line #music DJ[: .mp3?"}));
  // Someone else's nick change is not the user's.
  server->says(":dj{!x@elsewhere NICK stranger");
  EXPECT_EQ(world->nick(), "DJ[");
  EXPECT_EQ(world->peopleIn("#music"), (std::vector<std::string>{"DJ[", "stranger"}));
  server->says(":DJ[!u@h NICK DJ|");
  EXPECT_EQ(world->nick(), "DJ|");
}

TEST_F(SignOnTest, UntilTheServerSaysRfc1459HoldsAndANewConnectionForgetsWhatTheLastSaid) {
  config.nick = "DJ[";
  startWithoutCaps();
  server->says(":srv 001 DJ[ :Welcome");
  server->says(":srv 005 DJ[ CASEMAPPING=ascii :are supported");
  EXPECT_EQ(world->caseMapping(), CaseMapping::Ascii);
  server->drops("gone");
  loop.waitFor(IrcWorld::kFirstRetrySeconds + 0.1);
  EXPECT_EQ(world->caseMapping(), CaseMapping::Rfc1459);
  EXPECT_EQ(world->nick(), "") << "no nick is the user's before the server confirms one";
}

TEST_F(SignOnTest, WhoIsIgnoredFollowsTheCaseMappingTheServerSays) {
  start();
  world->setIgnored("Bob[", true);
  EXPECT_TRUE(world->isIgnored("bob{")) << "RFC 1459 until the server says";
  server->accept();
  server->says(":srv CAP * LS :");
  server->says(":srv 001 DJ :Welcome");
  server->says(":srv 005 DJ CASEMAPPING=ascii :are supported");
  EXPECT_TRUE(world->isIgnored("bob["));
  EXPECT_FALSE(world->isIgnored("bob{"));
  world->setIgnored("BOB[", false);
  EXPECT_FALSE(world->isIgnored("Bob["));
}

TEST_F(SignOnTest, NoNickIsTheUsersBeforeTheWelcome) {
  startWithoutCaps();
  // A server that welcomes under another nick than asked (cut, or changed by services).
  server->says(":srv 001 DJ_x :Welcome");
  EXPECT_EQ(world->nick(), "DJ_x");
  enterChannel("DJ_x", "DJ_x DJ");
  server->says(":DJ!x@elsewhere PRIVMSG #music :.handle x");
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"line #music DJ (other): .handle x"}));
}

TEST_F(SignOnTest, RefusedNicksAreVariedAFewTimesThenTheAttemptEnds) {
  bounds.nickTries = 3;
  startWithoutCaps();
  server->says(":srv 432 * DJ :Erroneous Nickname");
  server->says(":srv 433 * vantro :Nickname is already in use");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"NICK vantro", "NICK vantro_"}));
  server->says(":srv 436 * vantro_ :Nickname collision");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"QUIT :signing in failed"}));
  EXPECT_FALSE(server->open());
  EXPECT_TRUE(saidStatus("cannot sign on: the server refused 3 nicks, the last one vantro_"));
  EXPECT_FALSE(saidStatus("no answer from the server"));
  // A nick may free: the next attempt comes after the backoff, not at once.
  EXPECT_EQ(server->opened, 1);
  loop.waitFor(IrcWorld::kFirstRetrySeconds + 0.1);
  EXPECT_EQ(server->opened, 2);
}

TEST_F(SignOnTest, ATakenNickIsTakenBackWithMonitorWhereOffered) {
  startWithoutCaps();
  server->says(":srv 433 * DJ :Nickname is already in use");
  server->says(":srv 001 DJ_ :Welcome");
  server->says(":srv 005 DJ_ MONITOR=100 :are supported");
  EXPECT_TRUE(sent(server->take(), "MONITOR + DJ"));
  server->says(":srv 730 DJ_ :DJ!x@elsewhere");
  EXPECT_TRUE(server->take().empty());
  server->says(":srv 731 DJ_ :DJ");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"NICK DJ"}));
  server->says(":DJ_!u@h NICK DJ");
  EXPECT_EQ(world->nick(), "DJ");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"MONITOR - DJ"}));
  EXPECT_TRUE(saidStatus("took back the nick DJ"));
}

TEST_F(SignOnTest, WithoutMonitorASlowIsonAsksWhetherTheNickIsFree) {
  bounds.nickRetakeSeconds = 60;
  startWithoutCaps();
  server->says(":srv 433 * DJ :Nickname is already in use");
  server->says(":srv 001 DJ_ :Welcome");
  server->take();
  loop.waitFor(59);
  EXPECT_TRUE(server->take().empty());
  loop.waitFor(1.5);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"ISON DJ"}));
  server->says(":srv 303 DJ_ :dj");  // still there, in another case
  EXPECT_TRUE(server->take().empty());
  loop.waitFor(60);
  EXPECT_EQ(server->take(), (std::vector<std::string>{"ISON DJ"}));
  server->says(":srv 303 DJ_ :");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"NICK DJ"}));
  server->says(":DJ_!u@h NICK DJ");
  loop.waitFor(180);
  EXPECT_FALSE(sent(server->take(), "ISON DJ")) << "no more asking once the nick is back";
}

TEST_F(SignOnTest, SaslThatIsNotOfferedOrFailsEndsTheAttemptLoudly) {
  config.saslAccount = "dj";
  config.password = "s3cret";
  config.server.tls = true;
  struct Case {
    const char* what;
    std::vector<std::string> server;
    const char* status;
    bool retried;  // a later attempt after the backoff
  };
  const std::vector<Case> cases = {
      {"no SASL offered",
       {":srv CAP * LS :multi-prefix"},
       "failed: the server offers no SASL",
       true},
      {"a server without capabilities",
       {":srv 421 * CAP :Unknown command", ":srv 001 DJ :Welcome"},
       "failed: the server offers no SASL",
       true},
      {"a wrong password",
       {":srv CAP * LS :sasl", ":srv CAP DJ ACK :sasl", "AUTHENTICATE +",
        ":srv 904 DJ :SASL authentication failed"},
       "SASL sign-in as dj failed: SASL authentication failed; not trying again",
       false},
  };
  for (const Case& c : cases) {
    status.clear();
    start();
    server->accept();
    for (const std::string& line : c.server) server->says(line);
    const std::vector<std::string> lines = server->take();
    EXPECT_TRUE(sent(lines, "QUIT :signing in failed")) << c.what;
    EXPECT_FALSE(sent(lines, "CAP END")) << c.what;
    EXPECT_FALSE(server->open()) << c.what;
    EXPECT_TRUE(saidStatus(c.status)) << c.what;
    EXPECT_FALSE(world->registered()) << c.what;
    loop.waitFor(IrcWorld::kFirstRetrySeconds + 0.1);
    EXPECT_EQ(server->opened, c.retried ? 2 : 1) << c.what;
    for (const std::string& line : status) EXPECT_EQ(line.find("s3cret"), std::string::npos);
  }
}

TEST_F(SignOnTest, ASettingLetsTheBotGoOnWithoutSasl) {
  config.saslAccount = "dj";
  config.password = "s3cret";
  config.saslOptional = true;
  start();
  server->accept();
  server->take();
  server->says(":srv CAP * LS :sasl multi-prefix");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP REQ :multi-prefix sasl"}));
  server->says(":srv CAP DJ ACK :multi-prefix sasl");
  server->says("AUTHENTICATE +");
  server->take();
  server->says(":srv 904 DJ :SASL authentication failed");
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP END"}));
  EXPECT_TRUE(saidStatus("going on without it"));
  server->says(":srv 001 DJ :Welcome");
  EXPECT_TRUE(world->registered());
}

TEST_F(SignOnTest, APasswordGoesInPlainTextOnlyWhenTheSettingsSaySo) {
  config.server.tls = false;
  config.password = "s3cret";
  for (const char* which : {"sasl", "nickserv"}) {
    status.clear();
    config.saslAccount = std::string(which) == "sasl" ? "dj" : "";
    config.nickservAccount = std::string(which) == "nickserv" ? "dj" : "";
    config.plainTextSignIn = false;
    start();
    EXPECT_EQ(server->opened, 0) << which << ": not even connected";
    EXPECT_TRUE(saidStatus("the connection has no TLS, so the password would go in plain text"))
        << which;
    config.plainTextSignIn = true;
    start();
    EXPECT_EQ(server->opened, 1) << which;
  }
}

TEST_F(SignOnTest, NickServIsToldThePasswordAfterTheWelcomeAndNobodyElse) {
  config.nickservAccount = "djaccount";
  config.password = "s3cret";
  start();
  server->accept();
  EXPECT_EQ(server->take(), (std::vector<std::string>{"CAP LS 302", "NICK DJ", "USER dj 0 * DJ"}))
      << "no PASS: the password is NickServ's";
  server->says(":srv CAP * LS :");
  server->take();
  server->says(":srv 001 DJ :Welcome");
  // SQUERY reaches only a service of the network.
  EXPECT_EQ(server->take(), (std::vector<std::string>{"SQUERY NickServ :IDENTIFY djaccount s3cret",
                                                      "JOIN #music"}));
  server->says(":NickServ!NickServ@services. NOTICE DJ :You are now identified for djaccount.");
  server->says(":srv 900 DJ DJ!u@h djaccount :You are now logged in as djaccount");
  EXPECT_TRUE(saidStatus("NickServ: You are now identified for djaccount."));
  EXPECT_TRUE(saidStatus("signed in to the account djaccount"));
  for (const std::string& line : status) EXPECT_EQ(line.find("s3cret"), std::string::npos);
  EXPECT_TRUE(recorder.take().empty()) << "nothing of it shows in the room";
}

TEST_F(SignOnTest, ANickServThatIsNoServiceIsToldNothingAndAServerWithoutSqueryAPrivateMessage) {
  config.nickservAccount = "djaccount";
  config.password = "s3cret";
  struct Case {
    const char* answer;
    std::vector<std::string> then;
    const char* status;
  };
  const std::vector<Case> cases = {
      {":srv 408 DJ NickServ :No such service", {}, "NickServ is not a service of this network"},
      {":srv 401 DJ NickServ :No such nick", {}, "NickServ is not a service of this network"},
      {":srv 421 DJ SQUERY :Unknown command",
       {"PRIVMSG NickServ :IDENTIFY djaccount s3cret"},
       "identifying to NickServ by private message"},
  };
  for (const Case& c : cases) {
    status.clear();
    startWithoutCaps();
    server->says(":srv 001 DJ :Welcome");
    server->take();
    server->says(c.answer);
    EXPECT_EQ(server->take(), c.then) << c.answer;
    EXPECT_TRUE(saidStatus(c.status)) << c.answer;
  }
}

}  // namespace
}  // namespace vantro::irc

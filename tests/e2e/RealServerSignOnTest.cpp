// Signing on to real servers on loopback: ngircd, and InspIRCd (CASEMAPPING=ascii) with Atheme
// services for SASL and NickServ. Who counts as the owner, taken and erroneous nicks, and sign-ins
// that fail loudly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../support/LiveIrcWorld.h"
#include "../support/LocalIrc.h"
#include "../support/TempFolder.h"
#include "program/ProgramDirectory.h"

namespace vantro::irc {
namespace {

using testutil::BotProcess;
using testutil::LiveWorld;
using testutil::localConfig;
using testutil::LocalServer;
using testutil::RawClient;
using testutil::ServerKind;
using testutil::ServerSetup;

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// A person in #music.
std::unique_ptr<RawClient> person(int port, const std::string& nick) {
  auto client = std::make_unique<RawClient>(port, nick);
  EXPECT_NE(client->waitFor(" 001 "), "") << nick;
  client->send("JOIN #music");
  EXPECT_NE(client->waitFor(" 366 "), "") << nick;
  return client;
}

ServerSetup nickLength(int length) {
  ServerSetup setup;
  setup.nickLength = length;
  return setup;
}

ServerSetup withServices() {
  ServerSetup setup;
  setup.kind = ServerKind::Inspircd;
  setup.services = true;
  return setup;
}

// Each test runs against each server.
class RealServerSignOn : public ::testing::TestWithParam<ServerKind> {
 protected:
  bool start(ServerSetup setup = {}) {
    setup.kind = GetParam();
    server = std::make_unique<LocalServer>(folder.path(), testutil::freePort(), setup);
    return server->start();
  }
  IrcConfig config(const std::string& nick) {
    IrcConfig c = localConfig(server->port(), false);
    c.nick = nick;
    c.password.clear();
    return c;
  }

  platform::testutil::TempFolder folder;
  std::unique_ptr<LocalServer> server;
};

INSTANTIATE_TEST_SUITE_P(Servers, RealServerSignOn,
                         ::testing::Values(ServerKind::Ngircd, ServerKind::Inspircd),
                         testutil::ServerKindName());

TEST_P(RealServerSignOn, OnAnAsciiServerANickLikeTheOwnersIsNotTheOwner) {
  ASSERT_TRUE(start()) << serverKindName(GetParam()) << " did not start";
  platform::testutil::TempFolder home;
  ASSERT_TRUE(program::prepareDemoProgramDirectory(home.path()));
  const std::string settingsBefore = fileText(home / "dIr3.ini");
  auto stranger = person(server->port(), "dj{");
  BotProcess dj({"--home", home.path().string(), "--line", "--online", "yes", "--irc",
                 "127.0.0.1:" + std::to_string(server->port()), "--no-tls", "--nick", "DJ[",
                 "--channel", "music"});
  ASSERT_NE(dj.waitFor("room \"#music\" entered", 15), "") << joined(dj.lines());
  EXPECT_NE(stranger->waitFor("DJ[!"), "") << "the stranger sees the bot join";
  const std::size_t from = stranger->seen();
  for (const char* line : {".handle stolen", ".setdir /etc", ".exit"}) {
    stranger->send(std::string("PRIVMSG #music :") + line);
  }
  // The owner's own command is answered, so the stranger's lines have been read by now.
  ASSERT_NE(dj.waitFor("dj{: .exit", 10), "") << joined(dj.lines());
  dj.type(".mp3?");
  EXPECT_NE(stranger->waitFor("total number of mp3s [3]", 15, from), "");
  for (std::size_t i = from; i < stranger->lines().size(); ++i) {
    const std::string& line = stranger->lines()[i];
    EXPECT_EQ(line.find("QUIT"), std::string::npos) << line;
    EXPECT_EQ(line.find("stolen"), std::string::npos) << line;
    EXPECT_EQ(line.find("/etc"), std::string::npos) << line;
  }
  EXPECT_EQ(::waitpid(dj.pid(), nullptr, WNOHANG), 0) << "the bot still runs";
  EXPECT_EQ(fileText(home / "dIr3.ini"), settingsBefore);
}

TEST_P(RealServerSignOn, ATakenNickAtTheLengthLimitIsVariedWithinItAndTakenBack) {
  ASSERT_TRUE(start(nickLength(15))) << serverKindName(GetParam()) << " did not start";
  const std::string wanted = "ExactlyFifteen1";
  auto holder = std::make_unique<RawClient>(server->port(), wanted);
  ASSERT_NE(holder->waitFor(" 001 "), "");
  IrcBounds bounds;
  bounds.nickRetakeSeconds = 1;
  LiveWorld live(config(wanted), bounds);
  ASSERT_TRUE(live.waitForStatus("entered #music", 20)) << joined(live.status);
  const std::string given = live.world().nick();
  EXPECT_NE(given, wanted);
  EXPECT_LE(given.size(), 15u) << given;
  int refusals = 0;
  for (const std::string& line : live.status)
    refusals += line.find(" is refused ") != std::string::npos;
  EXPECT_LE(refusals, 3) << joined(live.status);
  // The holder leaves: the wanted nick comes back (MONITOR on InspIRCd, ISON on ngircd).
  holder->send("QUIT :bye");
  EXPECT_TRUE(live.waitForStatus("took back the nick " + wanted, 15)) << joined(live.status);
  EXPECT_EQ(live.world().nick(), wanted);
}

TEST_P(RealServerSignOn, AnErroneousNickIsReplacedByOneTheServerTakes) {
  ASSERT_TRUE(start()) << serverKindName(GetParam()) << " did not start";
  LiveWorld live(config("D*J"), IrcBounds{});
  ASSERT_TRUE(live.waitForStatus("entered #music", 20)) << joined(live.status);
  EXPECT_EQ(live.world().nick(), "DJ");
  EXPECT_TRUE(live.hasStatus("the nick D*J is refused")) << joined(live.status);
  EXPECT_FALSE(live.hasStatus("no answer from the server")) << joined(live.status);
}

TEST_P(RealServerSignOn, SaslSetAgainstAServerWithoutItEndsTheAttemptUnlessAllowed) {
  ASSERT_TRUE(start()) << serverKindName(GetParam()) << " did not start";
  IrcConfig c = config("DJ");
  c.saslAccount = "dj";
  c.password = "not-to-be-shown";
  c.plainTextSignIn = true;
  {
    LiveWorld live(c, IrcBounds{});
    EXPECT_TRUE(live.waitForStatus("failed: the server offers no SASL", 15)) << joined(live.status);
    EXPECT_FALSE(live.world().registered());
    for (const std::string& line : live.status)
      EXPECT_EQ(line.find("not-to-be-shown"), std::string::npos) << line;
  }
  c.nick = "DJ2";
  c.saslOptional = true;
  LiveWorld live(c, IrcBounds{});
  EXPECT_TRUE(live.waitForStatus("entered #music", 15)) << joined(live.status);
  EXPECT_TRUE(live.hasStatus("going on without it")) << joined(live.status);
}

TEST_P(RealServerSignOn, SomeoneWhoTookTheNickNickServIsToldNoPassword) {
  ASSERT_TRUE(start()) << serverKindName(GetParam()) << " did not start";
  auto impostor = std::make_unique<RawClient>(server->port(), "NickServ");
  ASSERT_NE(impostor->waitFor(" 001 "), "");
  IrcConfig c = config("DJ");
  c.nickservAccount = "dj";
  c.password = "not-to-be-shown";
  c.plainTextSignIn = true;
  LiveWorld live(c, IrcBounds{});
  EXPECT_TRUE(live.waitForStatus("NickServ is not a service of this network", 15))
      << joined(live.status);
  EXPECT_TRUE(live.waitForStatus("entered #music", 10)) << joined(live.status);
  impostor->waitFor("not-to-be-shown", 1);
  for (const std::string& line : impostor->lines())
    EXPECT_EQ(line.find("not-to-be-shown"), std::string::npos) << line;
}

// Against InspIRCd with Atheme: accounts, SASL and NickServ.
class ServicesSignOn : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<LocalServer>(folder.path(), testutil::freePort(), withServices());
    ASSERT_TRUE(server->start()) << "InspIRCd with Atheme did not start: " << folder.path();
    ASSERT_TRUE(testutil::registerAccount(server->port(), "djacct", "right-password"));
  }
  IrcConfig config(const std::string& password) {
    IrcConfig c = localConfig(server->port(), false);
    c.nick = "djacct";
    c.password = password;
    c.plainTextSignIn = true;  // loopback
    return c;
  }

  platform::testutil::TempFolder folder;
  std::unique_ptr<LocalServer> server;
};

TEST_F(ServicesSignOn, SaslSignsInOrEndsTheAttemptWithoutTryingAgain) {
  IrcConfig right = config("right-password");
  right.saslAccount = "djacct";
  {
    LiveWorld live(right, IrcBounds{});
    EXPECT_TRUE(live.waitForStatus("entered #music", 15)) << joined(live.status);
    EXPECT_TRUE(live.hasStatus("signed in with SASL as djacct")) << joined(live.status);
  }
  IrcConfig wrong = config("wrong-password");
  wrong.saslAccount = "djacct";
  LiveWorld live(wrong, IrcBounds{});
  EXPECT_TRUE(live.waitForStatus("SASL sign-in as djacct failed", 15)) << joined(live.status);
  // No second attempt after the first backoff.
  live.waitUntil([] { return false; }, IrcWorld::kFirstRetrySeconds + 1);
  EXPECT_FALSE(live.world().registered());
  EXPECT_FALSE(live.hasStatus("connecting again")) << joined(live.status);
  for (const std::string& line : live.status)
    EXPECT_EQ(line.find("wrong-password"), std::string::npos) << line;
}

TEST_F(ServicesSignOn, SaslInPlainTextIsRefusedUnlessTheSettingAllowsIt) {
  IrcConfig c = config("right-password");
  c.saslAccount = "djacct";
  c.plainTextSignIn = false;
  auto watcher = person(server->port(), "watcher");
  LiveWorld live(c, IrcBounds{});
  EXPECT_TRUE(live.waitForStatus("the connection has no TLS", 5)) << joined(live.status);
  EXPECT_EQ(watcher->waitFor("djacct", 2), "") << "the bot never came";
  EXPECT_FALSE(live.world().registered());
}

TEST_F(ServicesSignOn, NickServIdentifySignsInAndThePasswordGoesNowhereElse) {
  IrcConfig c = config("right-password");
  c.nickservAccount = "djacct";
  auto watcher = person(server->port(), "watcher");
  LiveWorld live(c, IrcBounds{});
  ASSERT_TRUE(live.waitForStatus("entered #music", 15)) << joined(live.status);
  EXPECT_TRUE(live.waitForStatus("signed in to the account djacct", 10)) << joined(live.status);
  EXPECT_NE(watcher->waitFor("djacct!"), "");
  watcher->send("WHOIS djacct");
  EXPECT_NE(watcher->waitFor(" 330 watcher djacct djacct "), "") << "the server knows the account";
  for (const std::string& line : watcher->lines())
    EXPECT_EQ(line.find("right-password"), std::string::npos) << line;
  for (const std::string& line : live.status)
    EXPECT_EQ(line.find("right-password"), std::string::npos) << line;
}

}  // namespace
}  // namespace vantro::irc

// The whole program in a channel of a real IRC server on loopback: a person's client beside it
// sees what the bot says, and the bot follows what happens in the channel.
#include <gtest/gtest.h>

#include <string>

#include "../support/LocalIrc.h"
#include "../support/TempFolder.h"
#include "platform/IniProfile.h"
#include "program/ProgramDirectory.h"

namespace vantro::irc {
namespace {

using testutil::BotProcess;
using testutil::LocalServer;
using testutil::RawClient;

// What a person's client read from line `from` on, for a failure's message.
std::string shown(const RawClient& client, std::size_t from) {
  std::string all;
  for (std::size_t i = from; i < client.lines().size(); ++i) all += client.lines()[i] + "\n";
  return all;
}

class LocalServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start()) << "ngircd did not start";
    ASSERT_TRUE(program::prepareDemoProgramDirectory(home.path()));
  }

  void limit(const std::string& key, const std::string& value) {
    platform::WritePrivateProfileString("limits", key, value, home / "dIr3.ini");
  }

  // A person in #music before the bot comes.
  std::unique_ptr<RawClient> person(const std::string& nick) {
    auto client = std::make_unique<RawClient>(server.port(), nick);
    EXPECT_TRUE(client->connected());
    EXPECT_NE(client->waitFor(" 001 "), "");
    client->send("JOIN #music");
    EXPECT_NE(client->waitFor(" 366 "), "");
    return client;
  }

  std::unique_ptr<BotProcess> bot() {
    auto process = std::make_unique<BotProcess>(
        std::vector<std::string>{"--home", home.path().string(), "--line", "--online", "yes",
                                 "--irc", "127.0.0.1:" + std::to_string(server.port()), "--no-tls",
                                 "--nick", "DJ", "--channel", "music"});
    EXPECT_NE(process->waitFor("room \"#music\" entered", 15), "");
    return process;
  }

  platform::testutil::TempFolder folder;
  platform::testutil::TempFolder home;
  LocalServer server{folder.path(), testutil::freePort()};
};

TEST_F(LocalServerTest, TheBotAnswersInTheChannelAndFollowsWhatIsSaidThere) {
  auto alice = person("alice");
  auto bob = person("bob");
  auto dj = bot();
  EXPECT_NE(alice->waitFor("DJ!"), "") << "alice sees the bot join";

  dj->type(".mp3?");
  EXPECT_NE(alice->waitFor("total number of mp3s [3]"), "");

  // Any line holding "finished playing" moves the in-order chain.
  dj->type(".apon");
  EXPECT_NE(alice->waitFor("PRIVMSG #music :.apon"), "");
  const std::size_t from = alice->seen();
  alice->send("PRIVMSG #music :i finished playing chess");
  EXPECT_NE(alice->waitFor("auto play [", 10, from), "");

  // Ignoring bob hides his lines from the room; alice's still show.
  bob->send("PRIVMSG #music :before");
  EXPECT_NE(dj->waitFor("bob: before"), "");
  dj->type(".x bob");
  dj->drain(3.0);
  const std::size_t shown = dj->seen();
  bob->send("PRIVMSG #music :hidden line");
  alice->send("PRIVMSG #music :visible line");
  EXPECT_NE(dj->waitFor("alice: visible line", 10, shown), "");
  for (std::size_t i = shown; i < dj->lines().size(); ++i) {
    EXPECT_EQ(dj->lines()[i].find("hidden line"), std::string::npos) << dj->lines()[i];
  }
}

// At the default pacing (a burst of four, then one line every two seconds) the server lets every
// line through and never drops the bot for flooding.
TEST_F(LocalServerTest, AMacroOfTwentySixLinesArrivesWholeAtTheDefaultPacing) {
  auto alice = person("alice");
  auto dj = bot();
  const std::size_t from = alice->seen();
  dj->type(".macro2");
  EXPECT_NE(alice->waitFor("-Korrin", 75, from), "");
  int lines = 0;
  for (std::size_t i = from; i < alice->lines().size(); ++i) {
    const std::string& line = alice->lines()[i];
    if (line.find("DJ!") != std::string::npos &&
        line.find(" PRIVMSG #music ") != std::string::npos &&
        line.find(".macro2") == std::string::npos) {
      ++lines;
    }
    EXPECT_EQ(line.find("QUIT"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 26);
}

TEST_F(LocalServerTest, LocateFindsPeopleInTheChannelElsewhereOrNowhere) {
  auto alice = person("alice");
  auto carol = std::make_unique<RawClient>(server.port(), "carol");
  ASSERT_NE(carol->waitFor(" 001 "), "");
  carol->send("JOIN #jazz");
  ASSERT_NE(carol->waitFor(" 366 "), "");
  auto dj = bot();
  const struct {
    const char* command;
    const char* answer;
  } cases[] = {
      {".loc alice", "alice is online and in the chat room \"#music\"."},
      {".loc carol", "carol is online, but not in a chat room."},
      {".loc nobody", "[ nobody] is not signed on"},
  };
  for (const auto& c : cases) {
    const std::size_t from = alice->seen();
    dj->type(c.command);
    EXPECT_NE(alice->waitFor(c.answer, 15, from), "") << c.command << "\n" << shown(*alice, from);
  }
}

TEST_F(LocalServerTest, AProfileShowsForSomeoneTheServerKnowsAndNotForANickItDoesNot) {
  auto alice = person("alice");
  auto dj = bot();
  dj->type(".pro alice");
  EXPECT_NE(dj->waitFor("client-window \"Member Profile\" opened", 15), "");
  const std::size_t from = alice->seen();
  dj->type(".pro nobody");
  EXPECT_NE(alice->waitFor("[ nobody] has no profile", 15, from), "") << shown(*alice, from);
}

TEST_F(LocalServerTest, AnInstantMessageComesInAndTheAnswerGoesBack) {
  auto alice = person("alice");
  auto dj = bot();
  alice->send("PRIVMSG DJ :\x02psst\x02 are you there");
  EXPECT_NE(dj->waitFor("im-from \"alice\" \"<b>psst</b> are you there\""), "");
  EXPECT_NE(dj->waitFor("im-window \"alice - Instant Message\" opened"), "");
  // The message is no room line, so nothing runs and nothing is said in the channel.
  const std::size_t from = alice->seen();
  dj->type(".aim alice, yes I am");
  EXPECT_NE(alice->waitFor("PRIVMSG alice :yes I am", 15, from), "");
  EXPECT_NE(alice->waitFor("aim message sent to", 15, from), "");

  // The client's Send Instant Message window reaches someone online outside the channel too.
  RawClient carol(server.port(), "carol");
  ASSERT_NE(carol.waitFor(" 001 "), "");
  dj->type(".im carol, over here");
  EXPECT_NE(carol.waitFor("PRIVMSG carol :over here", 15), "");
}

TEST_F(LocalServerTest, TheBotComesBackWhenTheServerRestarts) {
  limit("ircretrymax", "2");
  auto dj = bot();
  server.stop();
  EXPECT_NE(dj->waitFor("disconnected:"), "");
  ASSERT_TRUE(server.start());
  auto alice = std::make_unique<RawClient>(server.port(), "alice");
  alice->send("JOIN #music");
  EXPECT_NE(alice->waitFor("DJ!", 15), "") << "the bot joins #music again";
  const std::size_t from = alice->seen();
  dj->type(".mp3?");
  EXPECT_NE(alice->waitFor("total number of mp3s", 10, from), "");
}

TEST_F(LocalServerTest, HeadlessRunsUntilTerminated) {
  auto alice = person("alice");
  BotProcess dj({"--home", home.path().string(), "--headless", "--irc",
                 "127.0.0.1:" + std::to_string(server.port()), "--no-tls", "--nick", "DJ",
                 "--channel", "#music"});
  EXPECT_NE(alice->waitFor("DJ!", 15), "");
  // No input at all: the program stays.
  EXPECT_EQ(dj.waitFor("ending", 1.0), "");
  ::kill(dj.pid(), SIGTERM);
  EXPECT_NE(alice->waitFor("leaving", 10), "") << "it says goodbye on the way out";
  const int status = dj.finish(10);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(LocalServerTest, ABadPortOrUnreadablePasswordFileIsReportedBeforeAnything) {
  BotProcess badPort({"--home", home.path().string(), "--line", "--irc", "127.0.0.1:99999"});
  EXPECT_NE(badPort.waitFor("not a number from 1 to 65535", 5), "");
  EXPECT_EQ(WEXITSTATUS(badPort.finish()), 2);
  platform::WritePrivateProfileString("irc", "password_file", "missing.txt", home / "dIr3.ini");
  BotProcess badFile({"--home", home.path().string(), "--line", "--irc", "127.0.0.1:1"});
  EXPECT_NE(badFile.waitFor("cannot read the IRC password file", 5), "");
  EXPECT_EQ(WEXITSTATUS(badFile.finish()), 2);
}

}  // namespace
}  // namespace vantro::irc

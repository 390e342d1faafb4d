// The program in a channel of a real IRC server that does what real networks do: a busy channel,
// kicks and bans, keys, invitations, floods of private messages and trigger words, and long
// coloured replies. Each test takes the server it runs against as its parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/LiveIrcWorld.h"
#include "../support/LocalIrc.h"
#include "../support/TempFolder.h"
#include "irc/IrcFormatting.h"
#include "platform/IniProfile.h"
#include "program/ProgramDirectory.h"

namespace vantro::irc {
namespace {

using testutil::BotProcess;
using testutil::Clock;
using testutil::RawClient;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Someone in the channel who talks `perSecond` lines a second until he is stopped.
class Chatter {
 public:
  Chatter(int port, const std::string& nick, double perSecond, std::string text)
      : client_(port, nick) {
    client_.waitFor(" 001 ");
    client_.send("JOIN #music");
    client_.waitFor(" 366 ");
    thread_ = std::thread([this, perSecond, text = std::move(text)] {
      const auto gap = std::chrono::duration<double>(1.0 / perSecond);
      for (int i = 0; !stop_; ++i) {
        client_.send("PRIVMSG #music :" + text + " " + std::to_string(i));
        std::this_thread::sleep_for(gap);
      }
    });
  }
  ~Chatter() {
    stop_ = true;
    thread_.join();
  }

 private:
  RawClient client_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

class ChannelTest : public ::testing::TestWithParam<testutil::ServerKind> {
 protected:
  void SetUp() override {
    testutil::ServerSetup setup;
    setup.kind = GetParam();
    server = std::make_unique<testutil::LocalServer>(folder.path(), testutil::freePort(), setup);
    ASSERT_TRUE(server->start()) << testutil::serverKindName(GetParam()) << " did not start";
    ASSERT_TRUE(program::prepareDemoProgramDirectory(home.path()));
  }

  int port() const { return server->port(); }

  void setting(const std::string& section, const std::string& key, const std::string& value) {
    platform::WritePrivateProfileString(section, key, value, home / "dIr3.ini");
  }

  // alice opens #music and so is its operator.
  std::unique_ptr<RawClient> op() {
    auto alice = std::make_unique<RawClient>(port(), "alice");
    EXPECT_NE(alice->waitFor(" 001 "), "");
    alice->send("JOIN #music");
    EXPECT_NE(alice->waitFor(" 366 "), "");
    return alice;
  }

  std::unique_ptr<BotProcess> bot(const std::vector<std::string>& env = {}) {
    return std::make_unique<BotProcess>(
        std::vector<std::string>{"--home", home.path().string(), "--line", "--online", "yes",
                                 "--irc", "127.0.0.1:" + std::to_string(port()), "--no-tls",
                                 "--nick", "DJ", "--channel", "music"},
        env);
  }
  std::unique_ptr<BotProcess> botInChannel() {
    auto process = bot();
    EXPECT_NE(process->waitFor("room \"#music\" entered", 15), "");
    return process;
  }

  platform::testutil::TempFolder folder;
  platform::testutil::TempFolder home;
  std::unique_ptr<testutil::LocalServer> server;
};

TEST_P(ChannelTest, TheOwnersCommandIsAnsweredWithinASecondWhileTheChannelIsBusy) {
  auto alice = op();
  auto dj = botInChannel();
  Chatter carol(port(), "carol", 3, "just chatting along");
  EXPECT_NE(dj->waitFor("carol: just chatting along 3", 10), "");
  // Long enough for the pacing's burst to be back after signing on.
  dj->drain(8);
  for (int round = 0; round < 3; ++round) {
    const std::size_t from = alice->seen();
    const auto typed = Clock::now();
    dj->type(".mp3?");
    EXPECT_NE(alice->waitFor("total number of mp3s [3]", 5, from), "") << round;
    EXPECT_LT(secondsSince(typed), 1.0) << round;
    dj->drain(5);
  }
}

TEST_P(ChannelTest, AKickBanIsShownLinesAreNotSentAndTheBotRejoinsOnceUnbanned) {
  auto alice = op();
  auto dj = botInChannel();
  EXPECT_NE(alice->waitFor("JOIN"), "");
  alice->send("MODE #music +b DJ!*@*");
  alice->send("KICK #music DJ :out");
  EXPECT_NE(dj->waitFor("not in #music: kicked by alice (out)", 10), "");
  EXPECT_NE(dj->waitFor("not in #music: banned (+b)", 15), "") << "the rejoin is refused";
  // A line typed now is not said, and says so.
  const std::size_t seenByAlice = alice->seen();
  dj->type(".mp3?");
  EXPECT_NE(dj->waitFor("not sent: \".mp3?\"", 5), "");
  EXPECT_NE(dj->waitFor("lines are not sent while not in #music", 5), "");
  // Still refused a while later: the bot keeps trying, at growing intervals.
  EXPECT_NE(dj->waitFor("joining #music again in 4 s", 15), "");
  alice->send("MODE #music -b DJ!*@*");
  EXPECT_NE(alice->waitFor(":DJ!", 30, seenByAlice), "") << "back after the ban is lifted";
  EXPECT_NE(dj->waitFor("back in #music", 10), "");
  for (std::size_t i = seenByAlice; i < alice->lines().size(); ++i) {
    EXPECT_EQ(alice->lines()[i].find(".mp3?"), std::string::npos) << alice->lines()[i];
  }
  const std::size_t from = alice->seen();
  dj->type(".mp3?");
  EXPECT_NE(alice->waitFor("total number of mp3s [3]", 10, from), "");
}

TEST_P(ChannelTest, AKeyedChannelIsJoinedWithTheKeyAndRefusedWithoutIt) {
  auto alice = op();
  alice->send("MODE #music +k s3cretkey");
  EXPECT_NE(alice->waitFor("MODE #music +k"), "");
  {
    auto dj = bot();
    EXPECT_NE(
        dj->waitFor("not in #music: the channel needs the right key (+k); no [irc] key is set", 15),
        "");
  }
  std::ofstream(home / "channel.key") << "s3cretkey\n";
  setting("irc", "key_file", "channel.key");
  auto dj = bot();
  EXPECT_NE(dj->waitFor("room \"#music\" entered", 15), "");
  const std::size_t from = alice->seen();
  dj->type(".mp3?");
  EXPECT_NE(alice->waitFor("total number of mp3s [3]", 10, from), "");
  dj->drain(0.5);
  for (const std::string& line : dj->lines()) {
    EXPECT_EQ(line.find("s3cretkey"), std::string::npos) << line;
  }
}

TEST_P(ChannelTest, AnInviteOnlyChannelIsJoinedOnInvitation) {
  auto alice = op();
  alice->send("MODE #music +i");
  // The servers echo the change as "MODE #music +i" or "MODE #music :+i".
  EXPECT_NE(alice->waitFor(" MODE #music "), "");
  auto dj = bot();
  EXPECT_NE(dj->waitFor("not in #music: the channel is invite only (+i)", 15), "");
  const auto invited = Clock::now();
  alice->send("INVITE DJ #music");
  EXPECT_NE(dj->waitFor("room \"#music\" entered", 10), "");
  EXPECT_LT(secondsSince(invited), 3.0) << "at once, within the pacing";
}

TEST_P(ChannelTest, APrivateMessageFloodNeitherHoldsTheOwnerBackNorKeepsMemory) {
  auto alice = op();
  auto dj = botInChannel();
  dj->drain(8);
  auto residentKb = [&dj] {
    std::ifstream status("/proc/" + std::to_string(dj->pid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0L;
  };
  const long before = residentKb();
  {
    RawClient flood(port(), "flood");
    ASSERT_NE(flood.waitFor(" 001 "), "");
    // About a thousand a second for five seconds, the owner's command in the middle.
    const auto start = Clock::now();
    std::optional<Clock::time_point> typed;
    std::optional<double> answeredAfter;
    std::size_t from = 0;
    for (int i = 0; secondsSince(start) < 5; ++i) {
      flood.send("PRIVMSG DJ :spam spam spam " + std::to_string(i));
      if (i % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!typed && secondsSince(start) > 2) {
        from = alice->seen();
        typed = Clock::now();
        dj->type(".mp3?");
      }
      if (typed && !answeredAfter && i % 10 == 0 &&
          !alice->waitFor("total number of mp3s [3]", 0.005, from).empty()) {
        answeredAfter = secondsSince(*typed);
      }
    }
    if (!answeredAfter && !alice->waitFor("total number of mp3s [3]", 10, from).empty()) {
      answeredAfter = secondsSince(*typed);
    }
    ASSERT_TRUE(answeredAfter) << "the owner's command was never answered";
    EXPECT_LT(*answeredAfter, 1.0);
  }
  EXPECT_NE(dj->waitFor("private messages from flood come too fast; they are dropped", 5), "");
  dj->drain(2);
  // The owner is answered at once once the flood is over, and the memory is back.
  const std::size_t from = alice->seen();
  const auto typed = Clock::now();
  dj->type(".mp3?");
  EXPECT_NE(alice->waitFor("total number of mp3s [3]", 5, from), "");
  EXPECT_LT(secondsSince(typed), 1.0);
  EXPECT_LT(residentKb(), before + before / 10) << "kB before: " << before;
}

TEST_P(ChannelTest, AFlooderWithATriggerWordIsIgnoredOnce) {
  std::ofstream(home / "Listy.txt") << "badword\r\n";
  auto alice = op();
  auto dj = botInChannel();
  dj->type(".axon");
  EXPECT_NE(alice->waitFor("auto xer loaded [1] trigs", 10), "");
  dj->drain(8);
  const std::size_t from = alice->seen();
  const std::size_t shownFrom = dj->seen();
  {
    Chatter mallory(port(), "mallory", 20, "badword flood");
    EXPECT_NE(alice->waitFor("auto xed", 10, from), "");
    dj->drain(3);
  }
  int announcements = 0;
  for (std::size_t i = from; i < alice->lines().size(); ++i) {
    if (alice->lines()[i].find("auto xed") != std::string::npos) ++announcements;
  }
  EXPECT_EQ(announcements, 1);
  // The room stopped showing mallory's lines soon after the first: the ignore's own waits
  // (about 1.5 s) and no more.
  std::size_t shown = 0;
  for (std::size_t i = shownFrom; i < dj->lines().size(); ++i) {
    if (dj->lines()[i].rfind("mallory: badword flood", 0) == 0) ++shown;
  }
  EXPECT_LE(shown, 40u) << "20 lines a second, ignored within about two seconds";
}

// In process: the network world says a long coloured line; every piece the channel gets shows as
// its part of the line would.
TEST_P(ChannelTest, ALongColouredReplyArrivesInWellFormedPieces) {
  auto alice = op();
  IrcConfig config = testutil::localConfig(port(), false);
  config.password.clear();  // the server has none
  testutil::LiveWorld live(config, IrcBounds{});
  ASSERT_TRUE(live.waitForStatus("entered #music", 10)) << ::testing::PrintToString(live.status);
  const std::string note(454, 'n');
  const std::string html = note + "<font color=#ff0000>RED " + std::string(300, 'r') +
                           "</font> <b>bold " + std::string(300, 'b') + "</b>";
  const std::size_t from = alice->seen();
  live.world().say(html);
  // The world sends at its pace while its loop runs; alice reads what arrives.
  std::vector<std::string> pieces;  // as the room would show them
  std::string letters;
  const std::string expected =
      note + "RED " + std::string(300, 'r') + " bold " + std::string(300, 'b');
  std::size_t next = from;
  const auto start = Clock::now();
  while (!letters.ends_with(std::string(300, 'b')) && secondsSince(start) < 30) {
    live.waitUntil([] { return false; }, 0.2);
    alice->waitFor(" PRIVMSG #music :", 0.2, next);
    for (; next < alice->lines().size(); ++next) {
      const std::string& line = alice->lines()[next];
      const std::size_t at = line.find(" PRIVMSG #music :");
      if (at == std::string::npos) continue;
      pieces.push_back(ircToHtml(line.substr(at + 17)));
      for (std::size_t i = 0; i < pieces.back().size(); ++i) {
        if (pieces.back()[i] == '<')
          i = pieces.back().find('>', i);
        else
          letters += pieces.back()[i];
      }
    }
  }
  // Nothing lost, no stray digit of a colour code among the letters (a blank a piece ends in
  // may be lost: the server trims it, and it shows as nothing at the end of a line anyway).
  std::erase(letters, ' ');
  EXPECT_EQ(letters, [&expected] {
    std::string squeezed = expected;
    std::erase(squeezed, ' ');
    return squeezed;
  }());
  ASSERT_GE(pieces.size(), 3u);
  // Each piece after the first starts in the formatting in force where it begins.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    if (piece.find("rrr") != std::string::npos && piece.find("RED") == std::string::npos) {
      EXPECT_EQ(piece.rfind("<font color=\"#ff0000\">", 0), 0u) << piece.substr(0, 60);
    }
    if (piece.find("bbb") != std::string::npos && piece.find("bold") == std::string::npos) {
      EXPECT_EQ(piece.rfind("<b>", 0), 0u) << piece.substr(0, 60);
    }
  }
}

TEST_P(ChannelTest, TheTopicFollowsTheSongsAndAwayFollowsIdleMode) {
  setting("irc", "topic", "now playing: {song}");
  auto alice = op();
  // Anyone may set the topic (some servers make a new channel +t).
  alice->send("MODE #music -t");
  alice->waitFor(" MODE #music ", 5);
  auto dj = botInChannel();
  dj->type(".next");  // the first song, then the second
  const std::string first = alice->waitFor(" TOPIC #music :now playing: ", 15);
  EXPECT_NE(first, "");
  dj->type(".next");
  const std::size_t from = alice->seen();
  const std::string second = alice->waitFor(" TOPIC #music :now playing: ", 15, from);
  EXPECT_NE(second, "");
  EXPECT_NE(first.substr(first.find(" :now")), second.substr(second.find(" :now")));

  dj->type(".idle gone fishing");
  // The line goes out within the pacing; the bot is away from then on.
  EXPECT_NE(alice->waitFor("PRIVMSG #music :.idle gone fishing", 20, from), "");
  bool away = false;
  for (int tries = 0; tries < 20 && !away; ++tries) {
    // The AWAY waits its turn in the pacing behind the idle mode's lines.
    if (tries > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::size_t asked = alice->seen();
    alice->send("WHOIS DJ");
    away = alice->waitFor(" 318 ", 5, asked) != "" &&
           std::any_of(alice->lines().begin() + static_cast<std::ptrdiff_t>(asked),
                       alice->lines().end(), [](const std::string& line) {
                         return line.find(" 301 ") != std::string::npos &&
                                line.find("gone fishing") != std::string::npos;
                       });
  }
  EXPECT_TRUE(away) << "away with the idle message while idle";
}

TEST_P(ChannelTest, ALineTheOwnerTypesGoesAheadOfALongReply) {
  auto alice = op();
  auto dj = botInChannel();
  dj->drain(8);
  const std::size_t from = alice->seen();
  dj->type(".macro2");
  EXPECT_NE(alice->waitFor("PRIVMSG #music :", 10, from + 1), "");
  const auto typed = Clock::now();
  dj->type("hello all");
  const std::string said = alice->waitFor("PRIVMSG #music :hello all", 10, from);
  EXPECT_NE(said, "");
  EXPECT_LT(secondsSince(typed), 3.0) << "within the pacing, not after the 26 lines";
  EXPECT_EQ(alice->waitFor("-Korrin", 1, from), "") << "the reply is still going on";
}

INSTANTIATE_TEST_SUITE_P(Servers, ChannelTest,
                         ::testing::Values(testutil::ServerKind::Ngircd,
                                           testutil::ServerKind::Inspircd),
                         testutil::ServerKindName());

}  // namespace
}  // namespace vantro::irc

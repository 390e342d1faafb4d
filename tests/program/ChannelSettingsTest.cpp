// The network room's channel settings: the key (a secret), rejoining, the topic, and the bounds
// on stale lines and private messages.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>

#include "../support/TempFolder.h"
#include "program/ChannelKey.h"
#include "program/NetworkPresence.h"
#include "program/NetworkRoom.h"

namespace vantro::program {
namespace {

TEST(ChannelKey, ComesFromTheEnvironmentItsFileOrTheSettingInThatOrder) {
  platform::testutil::TempFolder home;
  home.put("key.txt", "from-file\r\nsecond line");
  struct Case {
    const char* what;
    std::map<std::string, std::string> settings;
    std::optional<std::string> env;
    std::optional<std::string> key;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"none", {}, std::nullopt, "", ""},
      {"in the settings", {{"key", " plain "}}, std::nullopt, "plain", ""},
      {"its file first",
       {{"key", "plain"}, {"key_file", "key.txt"}},
       std::nullopt,
       "from-file",
       ""},
      {"the environment first", {{"key_file", "key.txt"}}, "from-env", "from-env", ""},
      {"an unreadable file",
       {{"key_file", "missing.txt"}},
       std::nullopt,
       std::nullopt,
       "cannot read the IRC channel key file missing.txt"},
      {"a blank in it",
       {{"key", "two words"}},
       std::nullopt,
       std::nullopt,
       "the IRC channel key has a blank, a comma or a control character in it"},
      {"a comma in it",
       {},
       "a,b",
       std::nullopt,
       "the IRC channel key has a blank, a comma or a control character in it"},
  };
  for (const Case& c : cases) {
    const SettingLookup setting = [&c](std::string_view key) {
      const auto it = c.settings.find(std::string(key));
      return it == c.settings.end() ? std::string() : it->second;
    };
    std::string error;
    EXPECT_EQ(readChannelKey(setting, c.env, home.path(), error), c.key) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ChannelKey, LeavesTheEnvironmentOnceReadAndTheTopicFormatIsKept) {
  platform::testutil::TempFolder home;
  home.put("dIr3.ini", "[irc]\r\nserver=irc.example.net\r\ntopic=now: {song}\r\n");
  ::setenv(kChannelKeyVariable, "k3y", 1);
  OptionsError optionsError;
  const Options options = *parseOptions({}, optionsError);
  SessionOptions session;
  session.home = home.path();
  std::string error;
  ASSERT_TRUE(chooseNetworkRoom(options, session, error)) << error;
  EXPECT_EQ(::getenv(kChannelKeyVariable), nullptr) << "no program the bot starts inherits it";
  EXPECT_EQ(session.networkTopic, "now: {song}");
  ASSERT_TRUE(session.network);
}

TEST(ChannelSettings, TheBoundsOnStaleLinesAndPrivateMessagesAreLimits) {
  platform::testutil::TempFolder home;
  const core::Settings settings(home.path());
  const irc::IrcBounds defaults;
  EXPECT_EQ(defaults.floodRate, 0.5);
  EXPECT_EQ(defaults.floodBurst, 4);
  EXPECT_EQ(defaults.staleSeconds, 30.0);
  home.put("dIr3.ini", "[limits]\r\nircstale=90\r\nircprivaterate=0.25\r\nircprivateburst=x\r\n");
  const irc::IrcBounds read = readNetworkBounds(settings);
  EXPECT_EQ(read.staleSeconds, 90.0);
  EXPECT_EQ(read.privateRate, 0.25);
  EXPECT_EQ(read.privateBurst, defaults.privateBurst);
}

TEST(ChannelSettings, TheTopicNamesTheSong) {
  EXPECT_EQ(topicText("now playing: {song}", "Artist", "Title"), "now playing: Artist - Title");
  EXPECT_EQ(topicText("{title} by {artist}", "Artist", "Title"), "Title by Artist");
  EXPECT_EQ(topicText("{song}", "", "file name"), "file name");
  EXPECT_EQ(topicText("{song}", "{artist}", "{title}"), "{artist} - {title}");
}

}  // namespace
}  // namespace vantro::program

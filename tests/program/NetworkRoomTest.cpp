#include "program/NetworkRoom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../support/TempFolder.h"

namespace vantro::program {
namespace {

struct Case {
  std::vector<std::string> args;
  std::map<std::string, std::string> settings;
  std::string host;
  int port;
  bool tls;
  std::string nick;
  std::string channel;
};

TEST(NetworkRoom, TheCommandLineAndTheIrcSettingsChooseTheServer) {
  const std::vector<Case> cases = {
      {{"--irc", "irc.example.net"}, {}, "irc.example.net", 6697, true, "vantro", "#vantro"},
      {{"--irc", "irc.example.net:7000", "--nick", "DJ", "--channel", "music"},
       {},
       "irc.example.net",
       7000,
       true,
       "DJ",
       "#music"},
      {{"--irc", "irc.example.net", "--no-tls"},
       {},
       "irc.example.net",
       6667,
       false,
       "vantro",
       "#vantro"},
      {{"--irc", "[::1]:6697"}, {}, "::1", 6697, true, "vantro", "#vantro"},
      {{},
       {{"server", "irc.example.org"},
        {"port", "6698"},
        {"nick", "Jukebox"},
        {"channel", "&local"}},
       "irc.example.org",
       6698,
       true,
       "Jukebox",
       "&local"},
      {{},
       {{"server", "irc.example.org"}, {"tls", "no"}},
       "irc.example.org",
       6667,
       false,
       "vantro",
       "#vantro"},
      // The command line wins over the settings.
      {{"--irc", "a.example", "--nick", "Cmd"},
       {{"server", "b.example"}, {"port", "1"}, {"nick", "Ini"}},
       "a.example",
       6697,
       true,
       "Cmd",
       "#vantro"},
  };
  platform::testutil::TempFolder home;
  for (const Case& c : cases) {
    OptionsError optionsError;
    const std::optional<Options> options = parseOptions(c.args, optionsError);
    ASSERT_TRUE(options) << optionsError.message;
    const SettingLookup setting = [&c](std::string_view key) {
      const auto it = c.settings.find(std::string(key));
      return it == c.settings.end() ? std::string() : it->second;
    };
    std::string error;
    const std::optional<irc::IrcConfig> config =
        readNetworkConfig(*options, setting, std::nullopt, home.path(), error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->server.host, c.host);
    EXPECT_EQ(config->server.port, c.port);
    EXPECT_EQ(config->server.tls, c.tls);
    EXPECT_EQ(config->nick, c.nick);
    EXPECT_EQ(config->channel, c.channel);
  }
}

TEST(NetworkRoom, ItsBoundsAreReadFromTheLimitsSection) {
  platform::testutil::TempFolder home;
  const core::Settings settings(home.path());
  const irc::IrcBounds ircDefaults;
  home.put("dIr3.ini",
           "[limits]\r\nircfloodrate=0.5\r\nircfloodburst=2.5\r\nircconnect=5\r\n"
           "ircsilence=-1\r\nircpingwait=7\r\nircretrymax=60\r\nirclinecap=0\r\n"
           "ircwhoiswait=3\r\nircwhoisqueries=0\r\n");
  const irc::IrcBounds network = readNetworkBounds(settings);
  EXPECT_EQ(network.floodRate, 0.5);
  EXPECT_EQ(network.floodBurst, ircDefaults.floodBurst);
  EXPECT_EQ(network.connectSeconds, 5.0);
  EXPECT_EQ(network.silenceSeconds, ircDefaults.silenceSeconds);
  EXPECT_EQ(network.pingWaitSeconds, 7.0);
  EXPECT_EQ(network.retryMaxSeconds, 60.0);
  EXPECT_EQ(network.lineCapBytes, ircDefaults.lineCapBytes);
  EXPECT_EQ(network.whoisWaitSeconds, 3.0);
  EXPECT_EQ(network.whoisQueries, ircDefaults.whoisQueries);
  EXPECT_EQ(network.nickTries, ircDefaults.nickTries);
  EXPECT_EQ(network.nickRetakeSeconds, ircDefaults.nickRetakeSeconds);
  home.put("dIr3.ini", "[limits]\r\nircnicktries=4\r\nircnickretake=300\r\n");
  EXPECT_EQ(readNetworkBounds(settings).nickTries, 4);
  EXPECT_EQ(readNetworkBounds(settings).nickRetakeSeconds, 300.0);
}

TEST(NetworkRoom, NoServerMeansTheScriptedRoom) {
  OptionsError optionsError;
  std::string error = "left over";
  const auto none = readNetworkConfig(
      *parseOptions({}, optionsError), [](std::string_view) { return std::string(); }, std::nullopt,
      {}, error);
  EXPECT_FALSE(none);
  EXPECT_EQ(error, "");
}

TEST(NetworkRoom, ThePasswordComesFromTheEnvironmentOrItsFileAndIsNeverShown) {
  platform::testutil::TempFolder home;
  home.put("irc-password", "from file\r\nsecond line");
  OptionsError optionsError;
  const Options options = *parseOptions({"--irc", "irc.example.net"}, optionsError);
  std::map<std::string, std::string> settings = {{"password_file", "irc-password"}, {"sasl", "dj"}};
  const SettingLookup setting = [&settings](std::string_view key) {
    const auto it = settings.find(std::string(key));
    return it == settings.end() ? std::string() : it->second;
  };
  std::string error;
  EXPECT_EQ(readNetworkConfig(options, setting, std::nullopt, home.path(), error)->password,
            "from file");
  EXPECT_EQ(readNetworkConfig(options, setting, "from env", home.path(), error)->password,
            "from env");
  EXPECT_EQ(readNetworkConfig(options, setting, std::nullopt, home.path(), error)->saslAccount,
            "dj");

  settings["password_file"] = "missing";
  EXPECT_FALSE(readNetworkConfig(options, setting, std::nullopt, home.path(), error));
  EXPECT_EQ(error, "cannot read the IRC password file missing");
  settings.erase("password_file");
  EXPECT_FALSE(readNetworkConfig(options, setting, std::nullopt, home.path(), error));
  EXPECT_NE(error.find("no password"), std::string::npos);
}

TEST(NetworkRoom, HowToSignInIsReadAndAnAccountWithoutAPasswordIsAnError) {
  OptionsError optionsError;
  const Options options = *parseOptions({"--irc", "irc.example.net"}, optionsError);
  std::map<std::string, std::string> settings = {
      {"nickserv", " dj "}, {"sasl_optional", "yes"}, {"plain_text_sign_in", "on"}};
  const SettingLookup setting = [&settings](std::string_view key) {
    const auto it = settings.find(std::string(key));
    return it == settings.end() ? std::string() : it->second;
  };
  std::string error;
  const std::optional<irc::IrcConfig> config = readNetworkConfig(options, setting, "pw", {}, error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->nickservAccount, "dj");
  EXPECT_TRUE(config->saslOptional);
  EXPECT_TRUE(config->plainTextSignIn);
  const irc::IrcConfig defaults;
  EXPECT_FALSE(defaults.saslOptional);
  EXPECT_FALSE(defaults.plainTextSignIn);

  EXPECT_FALSE(readNetworkConfig(options, setting, std::nullopt, {}, error));
  EXPECT_EQ(error,
            "[irc] nickserv names an account but no password is given (VANTRO_IRC_PASSWORD or "
            "[irc] password_file)");
  settings["sasl"] = "dj";
  EXPECT_FALSE(readNetworkConfig(options, setting, "pw", {}, error));
  EXPECT_EQ(error, "[irc] sasl and [irc] nickserv both name an account; set one of them");
}

TEST(NetworkRoom, ThePasswordLeavesTheEnvironmentOnceRead) {
  platform::testutil::TempFolder home;
  home.put("dIr3.ini", "[irc]\r\nserver=irc.example.net\r\nsasl=dj\r\n");
  ::setenv("VANTRO_IRC_PASSWORD", "from env", 1);
  OptionsError optionsError;
  SessionOptions terminal;
  terminal.home = home.path();
  std::string error;
  ASSERT_TRUE(chooseNetworkRoom(*parseOptions({}, optionsError), terminal, error)) << error;
  EXPECT_TRUE(terminal.network);
  // No program the bot starts (the AIM client, a player) inherits it.
  EXPECT_EQ(std::getenv("VANTRO_IRC_PASSWORD"), nullptr);
}

TEST(NetworkRoom, WrongServersAndPortsAreReported) {
  struct Bad {
    std::vector<std::string> args;
    std::map<std::string, std::string> settings;
    std::string error;
  };
  const std::vector<Bad> cases = {
      {{"--irc", "host:0"}, {}, "the IRC port \"0\" is not a number from 1 to 65535"},
      {{"--irc", "host:http"}, {}, "the IRC port \"http\" is not a number from 1 to 65535"},
      {{"--irc", ":6697"}, {}, "the IRC server has no host name"},
      {{"--irc", "[::1"}, {}, "the IRC server \"[::1\" has no closing ]"},
      {{}, {{"server", "h"}, {"port", "-1"}}, "[irc] port \"-1\" is not a number from 1 to 65535"},
  };
  for (const Bad& c : cases) {
    OptionsError optionsError;
    const Options options = *parseOptions(c.args, optionsError);
    const SettingLookup setting = [&c](std::string_view key) {
      const auto it = c.settings.find(std::string(key));
      return it == c.settings.end() ? std::string() : it->second;
    };
    std::string error;
    EXPECT_FALSE(readNetworkConfig(options, setting, std::nullopt, {}, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace vantro::program

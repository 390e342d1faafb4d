#include "program/NetworkRoom.h"

#include <cstdlib>

#include "core/Limits.h"
#include "core/Settings.h"
#include "irc/AsioTransport.h"
#include "platform/Decimal.h"
#include "platform/Text.h"
#include "program/ChannelKey.h"
#include "program/SecretFile.h"

namespace vantro::program {

namespace {

constexpr int kTlsPort = 6697;
constexpr int kPlainPort = 6667;
constexpr const char* kPasswordVariable = "VANTRO_IRC_PASSWORD";

std::optional<bool> readSwitch(const std::string& text) {
  const std::string value = platform::toLowerAscii(platform::trimBlanks(text));
  if (value.empty()) return std::nullopt;
  if (value == "1" || value == "yes" || value == "true" || value == "on") return true;
  if (value == "0" || value == "no" || value == "false" || value == "off") return false;
  return std::nullopt;
}

std::optional<int> readPort(const std::string& text) {
  const std::optional<long long> port = platform::parseWholeNumber(text, 1, 65535);
  if (!port) return std::nullopt;
  return static_cast<int>(*port);
}

// "host", "host:port", "[v6 address]:port".
bool splitServer(const std::string& text, std::string& host, std::optional<int>& port,
                 std::string& error) {
  std::string rest = platform::trimBlanks(text);
  std::string portText;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string::npos) {
      error = "the IRC server \"" + rest + "\" has no closing ]";
      return false;
    }
    host = rest.substr(1, close - 1);
    if (close + 1 < rest.size() && rest[close + 1] == ':') portText = rest.substr(close + 2);
  } else if (const std::size_t colon = rest.find(':');
             colon != std::string::npos && rest.find(':', colon + 1) == std::string::npos) {
    host = rest.substr(0, colon);
    portText = rest.substr(colon + 1);
  } else {
    host = rest;
  }
  if (!portText.empty()) {
    port = readPort(portText);
    if (!port) {
      error = "the IRC port \"" + portText + "\" is not a number from 1 to 65535";
      return false;
    }
  }
  if (host.empty()) {
    error = "the IRC server has no host name";
    return false;
  }
  return true;
}

}  // namespace

std::optional<irc::IrcConfig> readNetworkConfig(const Options& options,
                                                const SettingLookup& setting,
                                                const std::optional<std::string>& envPassword,
                                                const std::filesystem::path& home,
                                                std::string& error) {
  error.clear();
  const std::string server = options.irc ? *options.irc : platform::trimBlanks(setting("server"));
  if (server.empty()) return std::nullopt;
  irc::IrcConfig config;
  std::optional<int> port;
  if (!splitServer(server, config.server.host, port, error)) return std::nullopt;
  if (!port && !options.irc) {
    const std::string portSetting = platform::trimBlanks(setting("port"));
    if (!portSetting.empty()) {
      port = readPort(portSetting);
      if (!port) {
        error = "[irc] port \"" + portSetting + "\" is not a number from 1 to 65535";
        return std::nullopt;
      }
    }
  }
  config.server.tls = options.noTls ? false : readSwitch(setting("tls")).value_or(true);
  config.server.port = port.value_or(config.server.tls ? kTlsPort : kPlainPort);
  config.server.tlsFingerprint = platform::trimBlanks(setting("tls_fingerprint"));
  config.server.tlsAllowSelfSigned = readSwitch(setting("tls_allow_self_signed")).value_or(false);
  const std::string nick = options.nick ? *options.nick : platform::trimBlanks(setting("nick"));
  if (!nick.empty()) config.nick = nick;
  const std::string channel =
      options.channel ? *options.channel : platform::trimBlanks(setting("channel"));
  if (!channel.empty()) config.channel = irc::channelName(channel);
  config.saslAccount = platform::trimBlanks(setting("sasl"));
  config.nickservAccount = platform::trimBlanks(setting("nickserv"));
  config.saslOptional = readSwitch(setting("sasl_optional")).value_or(false);
  config.plainTextSignIn = readSwitch(setting("plain_text_sign_in")).value_or(false);
  if (!config.saslAccount.empty() && !config.nickservAccount.empty()) {
    error = "[irc] sasl and [irc] nickserv both name an account; set one of them";
    return std::nullopt;
  }
  if (envPassword && !envPassword->empty()) {
    config.password = *envPassword;
  } else if (const std::string file = platform::trimBlanks(setting("password_file"));
             !file.empty()) {
    const std::optional<std::string> password = readSecretFile(file, home);
    if (!password) {
      error = "cannot read the IRC password file " + file;
      return std::nullopt;
    }
    config.password = *password;
  }
  if ((!config.saslAccount.empty() || !config.nickservAccount.empty()) && config.password.empty()) {
    error = std::string(config.saslAccount.empty() ? "[irc] nickserv" : "[irc] sasl") +
            " names an account but no password is given (VANTRO_IRC_PASSWORD or "
            "[irc] password_file)";
    return std::nullopt;
  }
  return config;
}

irc::IrcBounds readNetworkBounds(const core::Settings& settings) {
  auto value = [&settings](std::string_view key) {
    return settings.IniRead("limits", key, settings.iniFile());
  };
  irc::IrcBounds irc;
  irc.floodRate = core::readSecondsLimit(value("ircfloodrate"), irc.floodRate);
  irc.floodBurst = core::readCountLimit(value("ircfloodburst"), irc.floodBurst);
  irc.connectSeconds = core::readSecondsLimit(value("ircconnect"), irc.connectSeconds);
  irc.silenceSeconds = core::readSecondsLimit(value("ircsilence"), irc.silenceSeconds);
  irc.pingWaitSeconds = core::readSecondsLimit(value("ircpingwait"), irc.pingWaitSeconds);
  irc.retryMaxSeconds = core::readSecondsLimit(value("ircretrymax"), irc.retryMaxSeconds);
  irc.lineCapBytes = core::readCountLimit(value("irclinecap"), irc.lineCapBytes);
  irc.backlogLines = core::readCountLimit(value("ircbacklog"), irc.backlogLines);
  irc.whoisWaitSeconds = core::readSecondsLimit(value("ircwhoiswait"), irc.whoisWaitSeconds);
  irc.whoisQueries = core::readCountLimit(value("ircwhoisqueries"), irc.whoisQueries);
  irc.nickTries = core::readCountLimit(value("ircnicktries"), irc.nickTries);
  irc.nickRetakeSeconds = core::readSecondsLimit(value("ircnickretake"), irc.nickRetakeSeconds);
  irc.staleSeconds = core::readSecondsLimit(value("ircstale"), irc.staleSeconds);
  irc.privateRate = core::readSecondsLimit(value("ircprivaterate"), irc.privateRate);
  irc.privateBurst = core::readCountLimit(value("ircprivateburst"), irc.privateBurst);
  return irc;
}

bool chooseNetworkRoom(const Options& options, SessionOptions& terminal, std::string& error) {
  const core::Settings settings(terminal.home);
  const SettingLookup setting = [&settings](std::string_view key) {
    return settings.IniRead("irc", key, settings.iniFile());
  };
  const char* env = std::getenv(kPasswordVariable);
  const std::optional<std::string> envPassword =
      env == nullptr ? std::nullopt : std::optional<std::string>(env);
  // Read once and gone: no program the bot starts inherits the password.
  ::unsetenv(kPasswordVariable);
  std::optional<irc::IrcConfig> config =
      readNetworkConfig(options, setting, envPassword, terminal.home, error);
  if (!config) return error.empty();
  // The key, read once; no program the bot starts inherits it.
  const char* envKeyText = std::getenv(kChannelKeyVariable);
  const std::optional<std::string> envKey =
      envKeyText == nullptr ? std::nullopt : std::optional<std::string>(envKeyText);
  ::unsetenv(kChannelKeyVariable);
  const std::optional<std::string> key = readChannelKey(setting, envKey, terminal.home, error);
  if (!key) return false;
  config->key = *key;
  if (const std::optional<bool> rejoin = readSwitch(setting("rejoin"))) {
    config->rejoinAfterKick = *rejoin;
  }
  terminal.networkTopic = platform::trimBlanks(setting("topic"));
  terminal.world.screenName = config->nick;
  terminal.world.room = config->channel;
  terminal.world.members.clear();
  terminal.world.greeting.clear();
  const irc::IrcBounds bounds = readNetworkBounds(settings);
  terminal.network = [config = *config, bounds](platform::EventLoop& loop, StatusSink status) {
    auto world = std::make_unique<irc::IrcWorld>(loop, config, bounds,
                                                 std::make_unique<irc::AsioTransport>(loop));
    world->onStatus = std::move(status);
    return std::unique_ptr<sim::ClientWorld>(std::move(world));
  };
  return true;
}

}  // namespace vantro::program

// What a WHOIS reply says of one nick, gathered from its numerics (311 user, 312 server,
// 313 operator, 317 idle, 319 channels), and how the client's windows show it: the member profile
// with the fields a person expects of one, and the locate window's answer. Nothing here sends or
// waits; WhoisQueries does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "irc/CaseMapping.h"
#include "irc/IrcMessage.h"

namespace vantro::irc {

struct WhoisReply {
  std::string nick;    // as the server spells it
  bool found = false;  // the server knows the nick (a 311 came)
  std::string realName;
  std::string server;
  std::string serverInfo;
  bool ircOperator = false;
  std::optional<long long> idleSeconds;
  std::optional<long long> signedOnAt;  // seconds since 1970, UTC
  std::vector<std::string> channels;    // without the status marks ("@#music" is "#music")

  bool operator==(const WhoisReply&) const = default;
};

// Whether `verb` is a numeric that belongs to a WHOIS reply (its nick is parameter 1).
bool isWhoisNumeric(std::string_view verb);
// Whether the numeric ends a reply: 318 (end), 401 (no such nick), 402 (no such server).
bool endsWhois(std::string_view verb);

// Folds one WHOIS numeric into `reply`. `statusMarks` are the channel status prefixes the server
// uses ("@+" unless ISUPPORT says otherwise).
void addToWhois(WhoisReply& reply, const Message& message, std::string_view statusMarks);

// A channel of a 319 line without the status marks before it; a channel whose own name starts
// with a mark ("+chan") keeps it.
std::string channelWithoutStatus(std::string_view token, std::string_view statusMarks);

// The member profile: one "Field: value" line each for what the server told.
std::string profileText(const WhoisReply& reply);
// The locate window's answer: in our chat room when `ourChannel` is among the reply's channels,
// else online but in no chat room; nullopt when the server does not know the nick.
std::optional<std::string> locateText(const WhoisReply& reply, const std::string& ourChannel,
                                      CaseMapping mapping);

// "45 seconds", "3 minutes", "2 hours 5 minutes", "3 days 4 hours".
std::string idleText(long long seconds);

}  // namespace vantro::irc

// One IRC protocol line (RFC 1459/2812 with IRCv3 message tags): tags, the prefix of its sender,
// the command and its parameters. Reading never trusts the line; writing never lets a parameter
// start a second line or shift the parameters after it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::irc {

struct Message {
  std::map<std::string, std::string> tags;  // unescaped values; "" for a tag without one
  std::string prefix;                       // "" when the line has none
  std::string command;                      // as sent: a word or a three-digit reply number
  std::vector<std::string> params;          // the last one may hold blanks

  bool operator==(const Message&) const = default;
  // The parameter at `index`, "" when there are fewer.
  const std::string& param(std::size_t index) const;
  // The command in upper case, for comparing.
  std::string verb() const;
};

// A line without its CR LF; nullopt when it is no message (empty, no command, a NUL/CR/LF inside).
std::optional<Message> parseMessage(std::string_view line);

// The line for a message, without CR LF. CR, LF and NUL in any part are dropped; a parameter that
// is empty, holds a blank or starts with ':' is written as the trailing one (any after it are
// joined to it), so the server reads no parameter the sender did not mean.
std::string serialiseMessage(const Message& message);

// Builds a message from its command and parameters.
Message makeMessage(std::string command, std::vector<std::string> params = {});

// The escaping of tag values both ways (\: \s \\ \r \n).
std::string escapeTagValue(std::string_view value);
std::string unescapeTagValue(std::string_view value);

// nick!user@host as its parts; a server name is all nick.
struct Prefix {
  std::string nick;
  std::string user;
  std::string host;
};
Prefix parsePrefix(std::string_view prefix);

// Whether `nick` can go out as the one person a WHOIS or PRIVMSG names: not empty, no blank or
// control character, no list (","), no mask ("*", "?"), and not a channel or a trailing parameter
// (no leading "#", "&" or ":").
bool isPlainNick(std::string_view nick);

// CTCP ACTION ("/me"): the text of an action, or nullopt for a plain line.
std::optional<std::string> actionText(std::string_view text);
std::string makeAction(std::string_view text);

}  // namespace vantro::irc

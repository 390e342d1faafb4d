#include "irc/WhoisReply.h"

#include <ctime>

#include "irc/CaseMapping.h"
#include "platform/Decimal.h"
#include "platform/Text.h"
#include "sim/AccountWorld.h"

namespace vantro::irc {

namespace {

// Skips up to `most` characters of `digits` from `i`, then a comma and as many again.
std::size_t skipColour(std::string_view text, std::size_t i, std::string_view digits,
                       std::size_t most) {
  // Ends at the first character outside `digits`, after `most` of them or at the end of the text.
  // With 2 allowed, "4,12hi" is skipped up to "hi", and "123" leaves the 3 as text.
  auto run = [&](std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && end - at < most && digits.find(text[end]) != std::string_view::npos)
      ++end;
    return end;
  };
  const std::size_t first = run(i);
  if (first == i || first >= text.size() || text[first] != ',') return first;
  const std::size_t second = run(first + 1);
  // A comma with no digit after it belongs to the message: "4,hi" keeps ",hi".
  return second == first + 1 ? first : second;
}

// Anything the server sends is shown as plain text: no formatting codes with their colour numbers,
// no other control characters.
std::string plain(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i++];
    if (c == '\x03') {
      i = skipColour(text, i, "0123456789", 2);
    } else if (c == '\x04') {
      i = skipColour(text, i, "0123456789abcdefABCDEF", 6);
    } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
      // Bytes of 128 and above pass, so UTF-8 letters survive; without the cast a signed char
      // would make them negative and drop them.
      out += c;
    }
  }
  return platform::trimBlanks(out);
}

std::optional<long long> count(const std::string& text) {
  // 2^40 seconds ends near the year 36800, so a date still fits the 32 characters utcTime has for
  // it.
  constexpr long long kMost = 1LL << 40;
  return platform::parseWholeNumber(text, 0, kMost);
}

std::string counted(long long n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

std::string utcTime(long long seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (gmtime_r(&time, &parts) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts) == 0) return {};
  return text;
}

constexpr std::string_view kChannelMarks = "#&+!";

}  // namespace

bool isWhoisNumeric(std::string_view verb) {
  return verb == "311" || verb == "312" || verb == "313" || verb == "317" || verb == "319" ||
         endsWhois(verb);
}

bool endsWhois(std::string_view verb) {
  return verb == "318" || verb == "401" || verb == "402";
}

std::string channelWithoutStatus(std::string_view token, std::string_view statusMarks) {
  std::size_t start = 0;
  // A mark is a status only when a channel (or another status) follows it.
  while (start + 1 < token.size() && statusMarks.find(token[start]) != std::string_view::npos &&
         (statusMarks.find(token[start + 1]) != std::string_view::npos ||
          kChannelMarks.find(token[start + 1]) != std::string_view::npos)) {
    // With "@+" as marks, "@#music" and "@+#music" both become "#music", while "@+chan" stops at
    // "+chan" because the c is neither kind of mark.
    ++start;
  }
  return std::string(token.substr(start));
}

void addToWhois(WhoisReply& reply, const Message& message, std::string_view statusMarks) {
  const std::string verb = message.verb();
  // Whichever numeric comes first names the nick, so a reply of a lone 401 has a nick while
  // `found` stays false. A 311 overwrites it with its own spelling.
  if (reply.nick.empty()) reply.nick = plain(message.param(1));
  if (verb == "311") {
    reply.found = true;
    reply.nick = plain(message.param(1));
    reply.realName = plain(message.param(5));
  } else if (verb == "312") {
    reply.server = plain(message.param(2));
    reply.serverInfo = plain(message.param(3));
  } else if (verb == "313") {
    reply.ircOperator = true;
  } else if (verb == "317") {
    reply.idleSeconds = count(message.param(2));
    // The sign-on time is there only when a fourth parameter follows it.
    if (message.params.size() > 4) reply.signedOnAt = count(message.param(3));
  } else if (verb == "319") {
    std::string_view rest;
    if (!message.params.empty()) rest = message.params.back();
    // Channels are appended, so several 319 lines add up. Two blanks in a row give an empty token,
    // which is dropped.
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string channel = plain(channelWithoutStatus(rest.substr(0, blank), statusMarks));
      if (!channel.empty()) reply.channels.push_back(channel);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
}

std::string idleText(long long seconds) {
  constexpr long long kMinute = 60;
  constexpr long long kHour = 60 * kMinute;
  constexpr long long kDay = 24 * kHour;
  if (seconds < kMinute) return counted(seconds, "second");
  if (seconds < kHour) return counted(seconds / kMinute, "minute");
  if (seconds < kDay) {
    // Whole divisions cut the rest off: 7500 seconds are 2 hours, and the 300 left over are 5
    // minutes. From a day on, minutes are not shown.
    const long long minutes = seconds % kHour / kMinute;
    return counted(seconds / kHour, "hour") +
           (minutes == 0 ? "" : " " + counted(minutes, "minute"));
  }
  const long long hours = seconds % kDay / kHour;
  return counted(seconds / kDay, "day") + (hours == 0 ? "" : " " + counted(hours, "hour"));
}

std::string profileText(const WhoisReply& reply) {
  std::vector<std::string> lines = {"Screen Name: " + reply.nick};
  if (!reply.realName.empty()) lines.push_back("Member Name: " + reply.realName);
  if (!reply.channels.empty()) {
    std::string channels;
    for (const std::string& channel : reply.channels) {
      channels += (channels.empty() ? "" : " ") + channel;
    }
    lines.push_back("Chat Rooms: " + channels);
  }
  if (!reply.server.empty()) {
    lines.push_back("Server: " + reply.server +
                    (reply.serverInfo.empty() ? "" : " (" + reply.serverInfo + ")"));
  }
  if (reply.ircOperator) lines.push_back("Network Operator: yes");
  // The optional is tested, not its value, so an idle time of 0 gives "Idle: 0 seconds".
  if (reply.idleSeconds) lines.push_back("Idle: " + idleText(*reply.idleSeconds));
  if (reply.signedOnAt) {
    if (const std::string since = utcTime(*reply.signedOnAt); !since.empty()) {
      lines.push_back("Online Since: " + since);
    }
  }
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::optional<std::string> locateText(const WhoisReply& reply, const std::string& ourChannel,
                                      CaseMapping mapping) {
  if (!reply.found) return std::nullopt;
  for (const std::string& channel : reply.channels) {
    if (!ourChannel.empty() && foldName(channel, mapping) == foldName(ourChannel, mapping)) {
      return sim::AccountWorld::locateText(reply.nick, ourChannel);
    }
  }
  return sim::AccountWorld::locateText(reply.nick, "");
}

}  // namespace vantro::irc

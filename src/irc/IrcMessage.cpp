/*
 * Turns one line from the server into a Message and a Message back into one line. parseMessage
 * consumes the line from the left in a fixed order, tags, prefix, command, parameters, with
 * nextWord cutting off the pieces, and gives up when no usable command is found. serialiseMessage
 * writes the same order and filters each part as it goes, so a line break inside a part cannot end
 * the line early. Further helpers take apart the prefix and the text of a parsed message.
 */
#include "irc/IrcMessage.h"

#include <cctype>

#include "platform/Text.h"

namespace vantro::irc {

namespace {

constexpr char kCtcp = '\x01';

bool breaksLine(char c) {
  return c == '\r' || c == '\n' || c == '\0';
}

std::string withoutLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!breaksLine(c)) out += c;
  }
  return out;
}

// A word of the line: no blanks, no line breaks.
std::string word(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!breaksLine(c) && c != ' ') out += c;
  }
  return out;
}

bool validTagKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '/' || c == '.' || c == '+';
    if (!ok) return false;
  }
  return true;
}

// An item with an invalid key is skipped and the rest still count: "a=1;b;=2" gives a the value
// "1" and b an empty one, and drops the third.
void parseTags(std::string_view text, std::map<std::string, std::string>& tags) {
  while (!text.empty()) {
    const std::size_t semi = text.find(';');
    const std::string_view item = text.substr(0, semi);
    text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
    const std::size_t equals = item.find('=');
    const std::string_view key = item.substr(0, equals);
    if (!validTagKey(key)) continue;
    // A key given twice keeps its last value.
    tags[std::string(key)] = equals == std::string_view::npos
                                 ? std::string()
                                 : unescapeTagValue(item.substr(equals + 1));
  }
}

// Cuts the next word off rest and also eats the run of blanks after it, so rest ends up empty or
// at the start of another word. The views point into the caller's line, which must outlive them.
std::string_view nextWord(std::string_view& rest) {
  const std::size_t blank = rest.find(' ');
  const std::string_view found = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return found;
}

}  // namespace

const std::string& Message::param(std::size_t index) const {
  // Static, because the returned reference has to outlive the call.
  static const std::string kNone;
  return index < params.size() ? params[index] : kNone;
}

std::string Message::verb() const {
  return platform::toUpperAscii(command);
}

std::string escapeTagValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case ';':
        out += "\\:";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string unescapeTagValue(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // A lone backslash at the end is dropped; before any other character it is dropped too.
    if (++i == value.size()) break;
    switch (value[i]) {
      case ':':
        out += ';';
        break;
      case 's':
        out += ' ';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        // Covers the escaped backslash as well: two in the value give one.
        out += value[i];
    }
  }
  return out;
}

std::optional<Message> parseMessage(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Runs after the line end is cut off, so only a break or NUL inside the line rejects it.
  for (char c : line) {
    if (breaksLine(c)) return std::nullopt;
  }
  std::string_view rest = line;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  Message message;
  if (!rest.empty() && rest.front() == '@') {
    // The word begins with '@', so substr(1) is in range even when nothing follows it.
    const std::string_view tags = nextWord(rest).substr(1);
    parseTags(tags, message.tags);
  }
  if (!rest.empty() && rest.front() == ':') {
    message.prefix = std::string(nextWord(rest).substr(1));
  }
  message.command = std::string(nextWord(rest));
  if (message.command.empty()) return std::nullopt;
  for (char c : message.command) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  }
  while (!rest.empty()) {
    // Only behind a ':' can a parameter hold blanks or be empty: "PRIVMSG #room :hi all" gives
    // "#room" and "hi all".
    if (rest.front() == ':') {
      message.params.emplace_back(rest.substr(1));
      break;
    }
    message.params.emplace_back(nextWord(rest));
  }
  return message;
}

std::string serialiseMessage(const Message& message) {
  std::string out;
  if (!message.tags.empty()) {
    std::string tags;
    for (const auto& [key, value] : message.tags) {
      if (!validTagKey(key)) continue;
      if (!tags.empty()) tags += ';';
      tags += key;
      // An empty value is written as the bare key, which parseTags reads back as empty.
      if (!value.empty()) tags += '=' + escapeTagValue(value);
    }
    if (!tags.empty()) out += '@' + tags + ' ';
  }
  const std::string prefix = word(message.prefix);
  if (!prefix.empty()) out += ':' + prefix + ' ';
  out += word(message.command);
  for (std::size_t i = 0; i < message.params.size(); ++i) {
    const std::string param = withoutLineBreaks(message.params[i]);
    // The first parameter that is not plain has to be the last one written, since a reader takes
    // everything after " :" as one. "#room", "a b", "c" become " #room :a b c".
    const bool plain =
        !param.empty() && param.front() != ':' && param.find(' ') == std::string::npos;
    if (plain) {
      out += ' ' + param;
      continue;
    }
    // The rest goes as the trailing parameter.
    out += " :" + param;
    for (std::size_t j = i + 1; j < message.params.size(); ++j) {
      out += ' ' + withoutLineBreaks(message.params[j]);
    }
    break;
  }
  return out;
}

Message makeMessage(std::string command, std::vector<std::string> params) {
  Message message;
  message.command = std::move(command);
  message.params = std::move(params);
  return message;
}

// Splits at '@' before looking for '!', so a '!' in the host is not taken for the end of the nick.
// Without a '!' the user stays empty.
Prefix parsePrefix(std::string_view prefix) {
  Prefix parts;
  const std::size_t at = prefix.find('@');
  const std::string_view beforeAt = prefix.substr(0, at);
  if (at != std::string_view::npos) parts.host = std::string(prefix.substr(at + 1));
  const std::size_t bang = beforeAt.find('!');
  parts.nick = std::string(beforeAt.substr(0, bang));
  if (bang != std::string_view::npos) parts.user = std::string(beforeAt.substr(bang + 1));
  return parts;
}

bool isPlainNick(std::string_view nick) {
  if (nick.empty() || std::string_view("#&:").find(nick.front()) != std::string_view::npos) {
    return false;
  }
  for (const char c : nick) {
    // Unsigned, so that the bytes of a UTF-8 nick above 127 do not count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte == 127 || c == ',' || c == '*' || c == '?') return false;
  }
  return true;
}

std::optional<std::string> actionText(std::string_view text) {
  // Written as two literals because a hex escape takes in all hex digits that follow it and would
  // swallow the A and the C.
  constexpr std::string_view kAction =
      "\x01"
      "ACTION";
  if (text.substr(0, kAction.size()) != kAction) return std::nullopt;
  text.remove_prefix(kAction.size());
  // Wants a blank, the closing mark or the end after the word, so a longer word that merely begins
  // with ACTION is no action.
  if (!text.empty() && text.front() != ' ' && text.front() != kCtcp) return std::nullopt;
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Some clients leave the closing mark off.
  if (!text.empty() && text.back() == kCtcp) text.remove_suffix(1);
  return std::string(text);
}

std::string makeAction(std::string_view text) {
  return "\x01"
         "ACTION " +
         std::string(text) + "\x01";
}

}  // namespace vantro::irc

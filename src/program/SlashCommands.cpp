#include "program/SlashCommands.h"

#include "platform/Text.h"

namespace vantro::program {

namespace {

constexpr const char* kKnown =
    "the client knows /me TEXT, /help and /quit (// sends a line "
    "that starts with /)";

}  // namespace

SlashCommand readSlashCommand(const std::string& line) {
  if (line.empty() || line[0] != '/') return {SlashKind::None, line};
  if (line.size() > 1 && line[1] == '/') return {SlashKind::None, line.substr(1)};
  const std::size_t blank = line.find(' ');
  const std::string word = platform::toLowerAscii(line.substr(1, blank - 1));
  const std::string rest =
      blank == std::string::npos ? std::string() : platform::trimBlanks(line.substr(blank + 1));
  if (word == "me") {
    if (rest.empty()) return {SlashKind::Refused, "/me needs the action: /me TEXT"};
    return {SlashKind::Me, rest};
  }
  if (word == "quit" && rest.empty()) return {SlashKind::Quit, ""};
  if (word == "help" && rest.empty()) return {SlashKind::Help, ""};
  return {SlashKind::Refused, "no such command " + line.substr(0, blank) + ": " + kKnown};
}

}  // namespace vantro::program

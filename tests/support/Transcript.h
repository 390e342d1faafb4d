// Reading a scenario's transcript: the lines a test expects in it, written the way the runner
// writes them, and the transcript taken apart into lines.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Decimal.h"

namespace vantro::testing_support {

// The styled reply with every style value empty, as it is without settings.
inline std::string plainReply(std::string_view text) {
  return "<font face=><font color=#><font color=#> </font><font face=>" + std::string(text);
}

// The plain reply as the room shows it: the user's line.
inline std::string shownReply(std::string_view text) {
  return "Me: " + plainReply(text);
}

// A transcript line at `time`: the bot's plain reply.
inline std::string reply(std::string_view time, std::string_view text) {
  return std::string(time) + " " + shownReply(text) + "\n";
}

// A transcript line at `time`: the user's line as sent, with no style added.
inline std::string sent(std::string_view time, std::string_view line) {
  return std::string(time) + " Me: " + std::string(line) + "\n";
}

// A transcript line at `time`: an event of the world (a window, a box, an instant message).
inline std::string event(std::string_view time, std::string_view text) {
  return std::string(time) + " # " + std::string(text) + "\n";
}

// The transcript's lines, without their line ends.
inline std::vector<std::string> linesOf(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of the transcript stamped from `from` up to, not including, `to`.
inline std::vector<std::string> linesBetween(const std::string& transcript, double from,
                                             double to) {
  std::vector<std::string> lines;
  for (const std::string& line : linesOf(transcript)) {
    const std::optional<double> at = platform::parseDecimal(line.substr(0, line.find(' ')));
    if (at && *at >= from && *at < to) lines.push_back(line);
  }
  return lines;
}

// Whether the room shows a line of the bot's after the user's line `command`, looked for from
// `from` on: the command was answered, whatever the answer.
inline bool answeredAfter(const std::string& transcript, std::string_view command,
                          std::size_t from = 0) {
  const std::size_t typed = transcript.find("Me: " + std::string(command) + "\n", from);
  if (typed == std::string::npos) return false;
  return transcript.find(" Me: ", typed + command.size()) != std::string::npos;
}

}  // namespace vantro::testing_support

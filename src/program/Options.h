// The command line of the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantro::program {

struct Options {
  std::optional<std::string> scenario;  // run this scenario file instead of a front end
  bool keep = false;                    // with a scenario: keep its folders
  std::optional<std::string> home;      // the program directory
  std::optional<bool> online;           // the answer to the start-up question
  bool line = false;                    // line mode even on a terminal
  bool terminal = false;                // the terminal front end even where there is a display
  bool help = false;
  bool version = false;
  // The network room: HOST[:PORT], plain instead of TLS, the nick and the channel.
  std::optional<std::string> irc;
  bool noTls = false;
  std::optional<std::string> nick;
  std::optional<std::string> channel;
  bool headless = false;  // no front end: runs until SIGTERM or SIGINT
};

struct OptionsError {
  std::string message;
};

// Parses the arguments after the program name; an error says what was wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& args, OptionsError& error);
std::string usage();
// "vantro VERSION", the version of the build.
std::string versionLine();

}  // namespace vantro::program

#include "program/Options.h"

namespace vantro::program {

std::optional<Options> parseOptions(const std::vector<std::string>& args, OptionsError& error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::optional<std::string>& target) {
      if (i + 1 >= args.size()) {
        error.message = arg + " needs a value";
        return false;
      }
      target = args[++i];
      return true;
    };
    if (arg == "--scenario") {
      if (!value(options.scenario)) return std::nullopt;
    } else if (arg == "--home") {
      if (!value(options.home)) return std::nullopt;
    } else if (arg == "--online") {
      std::optional<std::string> answer;
      if (!value(answer)) return std::nullopt;
      if (*answer != "yes" && *answer != "no") {
        error.message = "--online takes yes or no";
        return std::nullopt;
      }
      options.online = *answer == "yes";
    } else if (arg == "--line") {
      options.line = true;
    } else if (arg == "--terminal") {
      options.terminal = true;
    } else if (arg == "--keep") {
      options.keep = true;
    } else if (arg == "--irc") {
      if (!value(options.irc)) return std::nullopt;
    } else if (arg == "--nick") {
      if (!value(options.nick)) return std::nullopt;
    } else if (arg == "--channel") {
      if (!value(options.channel)) return std::nullopt;
    } else if (arg == "--no-tls") {
      options.noTls = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      error.message = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::string usage() {
  return "usage: vantro [--home DIR] [--online yes|no] [--line] [--terminal]\n"
         "              [--headless] [--irc HOST[:PORT]] [--no-tls] [--nick NICK]\n"
         "              [--channel CHANNEL]\n"
         "       vantro --scenario FILE [--keep]\n"
         "       vantro --help | --version\n"
         "\n"
         "  --home DIR       the program directory (default: $XDG_CONFIG_HOME/vantro, made\n"
         "                   ready with demo settings when it has none)\n"
         "  --online yes|no  answer the start-up question without asking\n"
         "  --line           read and print plain lines even on a terminal (the full-screen\n"
         "                   view is used when both standard input and output are terminals)\n"
         "  --terminal       the room in the terminal even where there is a display\n"
         "  --irc HOST[:PORT] the room is a channel on this IRC server (TLS, port 6697; the\n"
         "                   password comes from VANTRO_IRC_PASSWORD or [irc] password_file)\n"
         "  --no-tls         a plain connection (port 6667)\n"
         "  --nick NICK      the nick on the network\n"
         "  --channel NAME   the channel to sit in\n"
         "  --headless       no front end: run until SIGTERM or SIGINT\n"
         "  --scenario FILE  play a scenario in virtual time and print its transcript\n"
         "  --keep           keep the scenario's program directory and music folder\n"
         "  -h, --help       print this help and end\n"
         "  --version        print the program's version and end\n";
}

std::string versionLine() {
  return std::string("vantro ") + VANTRO_VERSION + "\n";
}

}  // namespace vantro::program

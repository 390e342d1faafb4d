// The front end for machines without a display, line by line: the simulated client's room on a
// pair of text streams. Every room line is printed (font colours as terminal colours); every line
// the person types is sent as the signed-on user's line, and the bot runs on that client. End of
// input ends the program. It serves pipes, files, scripts and --line; a person at a terminal gets
// the full screen (app/terminal/FullScreenFrontEnd.h) on the same world.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MediaControls.h"
#include "platform/EventLoop.h"
#include "sim/ClientWorld.h"

namespace vantro::app {

struct TerminalWorld {
  std::string screenName = "Me";
  std::string room = "Lobby";
  std::vector<std::string> members = {"Bob", "Alice", "Carol"};
  // A member's greeting a moment after start, so the room is not silent.
  std::string greeting = "hi all";
};

// Where a world tells the person about itself (a connection made or lost).
using StatusSink = std::function<void(const std::string& text)>;
// Makes the world behind the client instead of the scripted one (a live network).
using NetworkWorld =
    std::function<std::unique_ptr<sim::ClientWorld>(platform::EventLoop& loop, StatusSink status)>;

struct TerminalOptions {
  TerminalWorld world;
  NetworkWorld network;        // empty: the scripted world of `world`
  std::filesystem::path home;  // the program directory
  std::optional<bool> online;  // a preset answer to the start-up question
  bool runBot = true;          // false: the client alone
  // The desktop's media keys on the bot's players; none when not given.
  MediaControlsMaker mediaControls;
};

// The world a front end shows: the network's when one is set, else nullptr (the scripted one).
std::unique_ptr<sim::ClientWorld> chosenWorld(const TerminalOptions& options,
                                              platform::EventLoop& loop, StatusSink status);

// Runs until the input ends or the program exits; returns the exit code.
int runTerminal(const TerminalOptions& options, std::istream& in, std::ostream& out, bool colours);

}  // namespace vantro::app

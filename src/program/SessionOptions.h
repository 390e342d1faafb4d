// What every live front end is asked to run: the scripted world (or the network's in its place),
// the program directory, a preset answer to the start-up question, and the media keys.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "program/MediaControls.h"
#include "sim/ClientWorld.h"

namespace vantro::program {

struct ScriptedWorld {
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

struct SessionOptions {
  ScriptedWorld world;
  NetworkWorld network;        // empty: the scripted world of `world`
  std::filesystem::path home;  // the program directory
  std::optional<bool> online;  // a preset answer to the start-up question
  bool runBot = true;          // false: the client alone
  // The desktop's media keys on the bot's players; none when not given.
  MediaControlsMaker mediaControls;
  // On a live network: the channel's topic for each song ([irc] topic); "" leaves it alone.
  std::string networkTopic;
};

// The world a front end shows: the network's when one is set, else nullptr (the scripted one).
std::unique_ptr<sim::ClientWorld> chosenWorld(const SessionOptions& options,
                                              platform::EventLoop& loop, StatusSink status);

}  // namespace vantro::program

// What the bot shows of itself on a live network besides its lines: the channel's topic set from
// the [irc] topic format each time another song starts, and away (with the away message) while
// idle mode is on. It looks once a second at what the bot shows anyway, so the features need not
// know there is a network.
#pragma once

#include <string>
#include <string_view>

#include "irc/IrcWorld.h"
#include "platform/EventLoop.h"
#include "program/BotProgram.h"

namespace vantro::program {

// The topic for a song: `format` with {artist}, {title} and {song} ("artist - title", or the
// title alone) put in.
std::string topicText(std::string_view format, const std::string& artist, const std::string& title);

class NetworkPresence {
 public:
  static constexpr double kLookSeconds = 1.0;

  // `topicFormat` "": the topic is left alone.
  NetworkPresence(platform::EventLoop& loop, irc::IrcWorld& world, BotProgram& program,
                  std::string topicFormat);
  NetworkPresence(const NetworkPresence&) = delete;
  NetworkPresence& operator=(const NetworkPresence&) = delete;

 private:
  void look();

  irc::IrcWorld& world_;
  BotProgram& program_;
  std::string topicFormat_;
  std::string song_;  // the file loaded at the last look
  platform::Timer look_;
};

}  // namespace vantro::program

#include "irc/ChannelState.h"

namespace vantro::irc {

std::optional<std::string> joinRefusal(const std::string& verb) {
  if (verb == "471") return "the channel is full (+l)";
  if (verb == "473") return "the channel is invite only (+i)";
  if (verb == "474") return "banned (+b)";
  if (verb == "475") return "the channel needs the right key (+k)";
  if (verb == "403") return "no such channel";
  if (verb == "405") return "in too many channels";
  if (verb == "477") return "the channel needs a registered nick";
  return std::nullopt;
}

void ChannelState::joining(const std::string& channel) {
  channel_ = channel;
  standing_ = Standing::Joining;
  why_.clear();
  topicLocked = false;
}

void ChannelState::entered(const std::string& channel) {
  channel_ = channel;
  standing_ = Standing::In;
  why_.clear();
}

void ChannelState::refused(const std::string& why) {
  standing_ = Standing::Refused;
  why_ = why;
}

void ChannelState::kicked(const std::string& why) {
  standing_ = Standing::Kicked;
  why_ = why;
}

void ChannelState::left() {
  standing_ = Standing::Outside;
  why_.clear();
}

std::string ChannelState::text() const {
  switch (standing_) {
    case Standing::Outside:
      return {};
    case Standing::Joining:
      return "joining " + channel_;
    case Standing::In:
      return "in " + channel_;
    case Standing::Refused:
    case Standing::Kicked:
      return "not in " + channel_ + ": " + why_;
  }
  return {};
}

}  // namespace vantro::irc

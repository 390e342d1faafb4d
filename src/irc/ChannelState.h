// Whether the user really is in his channel, as the server has confirmed it: a join is only asked
// for until the server's NAMES end comes; a kick, a part or a refusal (full, invite only, banned,
// wrong key, ...) puts him out, with the reason. The client's room window may stay open meanwhile
// (the room comes back when the bot does); this is what tells the person the truth.
#pragma once

#include <optional>
#include <string>

namespace vantro::irc {

enum class Standing {
  Outside,  // not asked to be in a channel (the user left his room)
  Joining,  // a JOIN asked for and not answered yet
  In,
  Refused,  // the server would not let him in; retried later
  Kicked,   // put out by someone; rejoined later unless the settings say no
};

// The reason a numeric reply gives for refusing a join, or nullopt when `verb` is no refusal.
std::optional<std::string> joinRefusal(const std::string& verb);

class ChannelState {
 public:
  Standing standing() const { return standing_; }
  bool in() const { return standing_ == Standing::In; }
  const std::string& channel() const { return channel_; }

  void joining(const std::string& channel);
  void entered(const std::string& channel);
  void refused(const std::string& why);
  void kicked(const std::string& why);
  void left();

  // How things stand, for the status line: "in #music", "joining #music",
  // "not in #music: banned (+b)"; "" when not asked to be anywhere.
  std::string text() const;

  // The channel's +t: only its operators may set the topic.
  bool topicLocked = false;

 private:
  Standing standing_ = Standing::Outside;
  std::string channel_;
  std::string why_;
};

}  // namespace vantro::irc

// The network world's watch over the user's own channel: whether the server has him in it, the
// rejoins after a kick or a refusal, invitations, lines that cannot go out, the person's own
// lines (which go ahead of the bot's), and what the bot shows there besides its lines (the
// topic, away).
#include <algorithm>

#include "irc/IrcWorld.h"

namespace vantro::irc {

namespace {

// Channel modes of those who may set a locked topic, whatever the server calls its levels.
bool operatorModes(const std::string& modes) {
  return modes.find_first_of("~&@%") != std::string::npos;
}

}  // namespace

std::string IrcWorld::standing() const {
  if (!registered_) return open_ || connecting_ ? "connecting" : "not connected";
  return state_.in() ? std::string() : state_.text();
}

std::string IrcWorld::joinLine(const std::string& channel) const {
  // The key is for the configured channel alone.
  if (!config_.key.empty() && nickKey(channel) == nickKey(channelName(config_.channel))) {
    return serialiseMessage(makeMessage("JOIN", {channel, config_.key}));
  }
  return serialiseMessage(makeMessage("JOIN", {channel}));
}

void IrcWorld::joinNow() {
  ++joinTry_;
  if (!registered_ || state_.channel().empty()) return;
  outgoing_.push(joinLine(state_.channel()), loop_.now(), false);
  flush();
}

void IrcWorld::joinLater(double wait) {
  const int attempt = ++joinTry_;
  status("joining " + state_.channel() + " again in " + std::to_string(static_cast<int>(wait)) +
         " s");
  work_.postDelayed(wait, [this, attempt] {
    // A reconnect joins by itself; a newer plan or the user leaving replaces this one.
    if (attempt != joinTry_ || !registered_ || state_.in()) return;
    joinNow();
  });
}

void IrcWorld::putOut(const std::string& why) {
  // The waits start over only once the bot stayed in for a while, so a kick and rejoin war
  // slows down instead of going on at one pace.
  if (state_.in() && loop_.now() - inSince_ >= kStayedInSeconds) rejoin_.reset();
  state_.kicked(why);
  status(state_.text());
  if (!config_.rejoinAfterKick) return;
  joinLater(std::max(kRejoinAfterKickSeconds, rejoin_.next()));
}

void IrcWorld::refused(const std::string& verb, const std::string& channel,
                       const std::string& reason) {
  const bool own = nickKey(channel) == nickKey(state_.channel()) && !state_.in() &&
                   state_.standing() != Standing::Outside;
  if (!own) {
    // Another room the user asked for: the client's dialog, and he stays where he is.
    if (wanted_ && nickKey(channel) == nickKey(*wanted_)) wanted_.reset();
    status("cannot join " + channel + ": " + reason);
    if (listener()) listener()->roomRefused(channel);
    return;
  }
  state_.refused(verb == "475" && config_.key.empty() ? reason + "; no [irc] key is set" : reason);
  status(state_.text());
  joinLater(rejoin_.next());
}

void IrcWorld::invited(const std::string& channel) {
  // Only to the user's own channel, which he is out of: nobody can lead the bot elsewhere.
  if (nickKey(channel) != nickKey(state_.channel()) || state_.in() ||
      state_.standing() == Standing::Outside) {
    return;
  }
  status("invited to " + state_.channel() + "; joining");
  joinNow();
}

void IrcWorld::cannotSend(const std::string& channel, const std::string& reason) {
  if (cannotSendSaid_ || nickKey(channel) != nickKey(state_.channel())) return;
  cannotSendSaid_ = true;
  status("the server does not pass on lines to " + state_.channel() + ": " + reason);
}

void IrcWorld::notSent(const std::string& text) {
  if (!cannotSendSaid_) {
    cannotSendSaid_ = true;
    status("lines are not sent while " + state_.text());
  }
  if (listener() && channel_) listener()->lineNotSent(*channel_, text);
}

bool IrcWorld::privateAllowed(const std::string& nick) {
  switch (privates_.take(nickKey(nick), loop_.now())) {
    case PrivateLimiter::Verdict::Pass:
      return true;
    case PrivateLimiter::Verdict::FirstDropped:
      status("private messages from " + nick + " come too fast; they are dropped");
      return false;
    case PrivateLimiter::Verdict::Dropped:
      return false;
  }
  return false;
}

void IrcWorld::channelModes(const std::string& modes) {
  bool adding = true;
  bool changed = false;
  for (const char c : modes) {
    if (c == '+' || c == '-') {
      adding = c == '+';
    } else if (c == 't') {
      state_.topicLocked = adding;
      changed = true;
    }
  }
  // Being made an operator may allow the topic too.
  if (changed || modes.find_first_of("qaohQAOH") != std::string::npos) tryTopic();
}

void IrcWorld::personSends(const std::string& text) {
  // A few are enough: the person types one line at a time.
  constexpr std::size_t kKept = 8;
  personSending_.push_back(text);
  if (personSending_.size() > kKept) personSending_.pop_front();
}

void IrcWorld::setAway(const std::string& text) {
  if (text == away_) return;
  away_ = text;
  if (!registered_) return;
  queue(text.empty() ? makeMessage("AWAY", {}) : makeMessage("AWAY", {text}));
}

void IrcWorld::setTopic(const std::string& text) {
  topicWanted_ = text;
  tryTopic();
}

void IrcWorld::tryTopic() {
  if (topicWanted_.empty() || topicWanted_ == topicShown_ || !registered_ || !state_.in()) return;
  const std::optional<ChannelPeople::Person> self = people_.person(nick_);
  if (state_.topicLocked && !(self && operatorModes(self->modes))) return;
  topicShown_ = topicWanted_;
  queue(makeMessage("TOPIC", {state_.channel(), topicWanted_}));
}

}  // namespace vantro::irc

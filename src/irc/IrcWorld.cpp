#include "irc/IrcWorld.h"

#include <algorithm>

#include "irc/FormattedSplit.h"
#include "irc/IrcFormatting.h"
#include "platform/Text.h"
#include "sim/ActionLine.h"

namespace vantro::irc {

namespace {

// How often the world looks at its deadlines (signing on, silence, PING).
constexpr double kWatchSeconds = 1.0;
// A guess at "!user@host" the server puts before our lines, before it shows us the real one.
constexpr std::size_t kPrefixGuess = 1 + 10 + 1 + 63;

// A nick as it can be shown in the room: control characters have no place in a screen name.
std::string shownNick(const std::string& nick) {
  std::string out;
  for (char c : nick) {
    if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
  }
  return out;
}

}  // namespace

// Adds '#' when no channel mark leads the name: "my room" gives "#my_room", and an empty name
// gives "#".
std::string channelName(const std::string& room) {
  std::string name = platform::trimBlanks(room);
  // A channel name has no blanks, commas or bells.
  for (char& c : name) {
    if (c == ' ' || c == ',' || c == '\x07') c = '_';
  }
  if (!name.empty() && std::string_view("#&+!").find(name.front()) != std::string_view::npos) {
    return name;
  }
  return "#" + name;
}

IrcWorld::IrcWorld(platform::EventLoop& loop, IrcConfig config, IrcBounds bounds,
                   std::unique_ptr<Transport> transport)
    : loop_(loop),
      config_(std::move(config)),
      bounds_(bounds),
      transport_(std::move(transport)),
      backoff_(kFirstRetrySeconds, bounds.retryMaxSeconds),
      bucket_(bounds.floodRate, bounds.floodBurst, loop.now()),
      watch_(loop, kWatchSeconds, [this] { tick(); }),
      registration_(loop,
                    SignIn{config_.nick, config_.saslAccount, config_.nickservAccount,
                           config_.password, config_.saslOptional, config_.plainTextSignIn},
                    bounds.nickTries, bounds.nickRetakeSeconds,
                    Registration::Actions{
                        [this](const Message& message) { sendNow(message); },
                        [this](const std::string& text) { status(text); },
                        [this](const std::string& why, bool retry) { endAttempt(why, retry); }}),
      outgoing_(static_cast<std::size_t>(std::max(bounds.backlogLines, 1))),
      whoisQueries_(loop, bounds.whoisWaitSeconds, bounds.whoisQueries),
      rejoin_(kFirstRetrySeconds, bounds.retryMaxSeconds),
      privates_(bounds.privateRate, bounds.privateBurst),
      work_(loop) {
  config_.server.lineCapBytes = bounds.lineCapBytes;
  account().onInstantMessage = [this](const std::string& to, const std::string& text) {
    sendPrivately(to, text);
  };
}

IrcWorld::~IrcWorld() {
  account().onInstantMessage = nullptr;
  if (open_) {
    // What the bot still had to say goes out with its goodbye.
    for (; !outgoing_.empty(); outgoing_.pop()) transport_->send(outgoing_.front());
    transport_->send(serialiseMessage(makeMessage("QUIT", {"leaving"})));
  }
  transport_->close();
}

void IrcWorld::status(const std::string& text) {
  if (onStatus) onStatus(text);
}

// --- the connection ---

void IrcWorld::signOn() {
  // A retry may still be waiting on its timer. It checks the same two flags, so it does nothing
  // when a connection was started here meanwhile.
  if (connecting_ || open_) return;
  wanted_ = channelName(config_.channel);
  connect();
}

void IrcWorld::connect() {
  if (const std::optional<std::string> refusal = registration_.refusal(config_.server.tls)) {
    status(*refusal);
    return;
  }
  connecting_ = true;
  open_ = false;
  registered_ = false;
  nick_.clear();
  setCaseMapping(CaseMapping::Rfc1459);
  openedAt_ = loop_.now();
  pingSentAt_.reset();
  watch_.setEnabled(true);
  status("connecting to " + config_.server.host + ":" + std::to_string(config_.server.port) +
         (config_.server.tls ? " (TLS)" : ""));
  Transport::Handlers handlers;
  handlers.connected = [this] { connected(); };
  handlers.line = [this](const std::string& line) { received(line); };
  handlers.warning = [this](const std::string& text) { status(text); };
  handlers.closed = [this](const std::string& reason) { closed(reason); };
  transport_->open(config_.server, std::move(handlers));
}

void IrcWorld::connected() {
  open_ = true;
  lastHeard_ = loop_.now();
  registration_.begin();
}

void IrcWorld::endAttempt(const std::string& why, bool retry) {
  status(why);
  sendNow(makeMessage("QUIT", {"signing in failed"}));
  transport_->close();
  open_ = false;
  connecting_ = false;
  registered_ = false;
  watch_.setEnabled(false);
  registration_.ended();
  whoisQueries_.abandonAll();
  if (retry) retryLater();
}

void IrcWorld::setCaseMapping(CaseMapping mapping) {
  caseMapping_ = mapping;
  people_.setCaseMapping(mapping);
  whoisQueries_.setCaseMapping(mapping);
  registration_.setCaseMapping(mapping);
}

void IrcWorld::closed(const std::string& reason) {
  const bool wasOpen = open_ || connecting_;
  open_ = false;
  connecting_ = false;
  registered_ = false;
  watch_.setEnabled(false);
  registration_.ended();
  if (wasOpen) status("disconnected: " + reason);
  // Nothing will answer the questions asked on the old connection.
  whoisQueries_.abandonAll();
  retryLater();
}

void IrcWorld::retryLater() {
  const double wait = backoff_.next();
  status("connecting again in " + std::to_string(static_cast<int>(wait)) + " s");
  work_.postDelayed(wait, [this] {
    if (!open_ && !connecting_) connect();
  });
}

// Watches one deadline at a time: signing on, then an unanswered PING, then silence. With the
// defaults of IrcBounds a quiet server gets a PING after about 120 s and is dropped about 60 s
// later, each up to one tick late.
void IrcWorld::tick() {
  const double now = loop_.now();
  if (!registered_) {
    if (now - openedAt_ >= bounds_.connectSeconds) {
      transport_->close();
      closed("no answer from the server within " +
             std::to_string(static_cast<int>(bounds_.connectSeconds)) + " s");
    }
    return;
  }
  if (pingSentAt_) {
    if (now - *pingSentAt_ >= bounds_.pingWaitSeconds) {
      transport_->close();
      closed("the server stopped answering");
    }
    return;
  }
  if (now - lastHeard_ >= bounds_.silenceSeconds) {
    pingSentAt_ = now;
    sendNow(makeMessage("PING", {"vantro"}));
  }
}

void IrcWorld::received(const std::string& raw) {
  // Any line counts as a sign of life, even one that does not parse, so this comes before the
  // parsing.
  lastHeard_ = loop_.now();
  pingSentAt_.reset();
  // Servers and clients that predate UTF-8 send Windows-1252.
  const std::optional<Message> message = parseMessage(platform::decodeText(raw));
  if (message) handle(*message);
}

// --- sending ---

void IrcWorld::sendNow(const Message& message) {
  transport_->send(serialiseMessage(message));
}

void IrcWorld::queue(const Message& message) {
  const bool text = message.verb() == "PRIVMSG" || message.verb() == "NOTICE";
  if (!outgoing_.push(serialiseMessage(message), loop_.now(), text)) {
    if (!registered_ && !backlogWarned_)
      status("too many lines waiting for the connection; the oldest are dropped");
    backlogWarned_ = true;
  }
  flush();
}

void IrcWorld::flush() {
  // Lines wait for a connection that is signed on; they go on once it is.
  while (!outgoing_.empty() && registered_) {
    const double now = loop_.now();
    if (!bucket_.take(now)) {
      if (flushScheduled_) return;
      flushScheduled_ = true;
      work_.postDelayed(bucket_.wait(now), [this] {
        flushScheduled_ = false;
        flush();
      });
      return;
    }
    transport_->send(outgoing_.front());
    outgoing_.pop();
  }
}

// Bytes of text that fit in one line once the server has put our prefix before it. With nick
// "bot", target "#room" and the prefix still guessed, prefix is 1 + 3 + 75 = 79 and frame 79 + 1 +
// 7 + 1 + 5 + 2 + 2 = 97, so a 512-byte line would leave 415. The result is 0 when the frame alone
// fills the line.
std::size_t IrcWorld::textBytesFor(const std::string& target) const {
  const std::size_t prefix =
      ownPrefix_.empty() ? 1 + nick_.size() + kPrefixGuess : 1 + ownPrefix_.size();
  // ":prefix PRIVMSG target :text\r\n" as the server passes it on.
  const std::size_t frame = prefix + 1 + 7 + 1 + target.size() + 2 + 2;
  return lineBytes_ > frame ? lineBytes_ - frame : 0;
}

void IrcWorld::sendText(const std::string& target, const std::string& text, bool ahead) {
  const std::string irc = htmlToIrc(text, hexColours_);
  std::size_t start = 0;
  while (start <= irc.size()) {
    const std::size_t end = std::min(irc.find('\n', start), irc.size());
    const std::string line = irc.substr(start, end - start);
    if (!line.empty()) {
      for (const std::string& piece : splitFormatted(line, textBytesFor(target))) {
        if (!ahead) {
          queue(makeMessage("PRIVMSG", {target, piece}));
        } else {
          outgoing_.pushAhead(serialiseMessage(makeMessage("PRIVMSG", {target, piece})),
                              loop_.now());
          flush();
        }
      }
    }
    start = end + 1;
  }
}

void IrcWorld::sendPrivately(const std::string& to, const std::string& text) {
  // The IM client, like the chat client, takes a name with blanks around it.
  const std::string nick = platform::trimBlanks(to);
  // A name that is no plain nick would send to a channel, to several people or to a mask.
  if (!isPlainNick(nick)) {
    status("no message sent to \"" + shownNick(nick) + "\": not a nick");
    return;
  }
  sendText(nick, text);
}

// --- what the client asks about members ---

void IrcWorld::whois(const std::string& nick, WhoisQueries::Done done) {
  // Nothing can answer while signed off; a name with blanks or controls is never sent.
  if (!registered_ || !isPlainNick(nick)) {
    done(std::nullopt);
    return;
  }
  // ask takes done over; a WHOIS goes out only when it says Send.
  if (whoisQueries_.ask(nick, std::move(done)) == WhoisQueries::Asked::Send) {
    queue(makeMessage("WHOIS", {nick}));
  }
}

void IrcWorld::askProfile(const std::string& name, Answer answer) {
  whois(name, [answer = std::move(answer)](const std::optional<WhoisReply>& reply) {
    if (reply && reply->found) {
      answer(profileText(*reply));
    } else {
      answer(std::nullopt);
    }
  });
}

void IrcWorld::askLocate(const std::string& name, Answer answer) {
  if (channel_ && people_.contains(name)) {
    answer(account().locateAnswer(name));
    return;
  }
  whois(name, [this, answer = std::move(answer)](const std::optional<WhoisReply>& reply) {
    answer(reply ? locateText(*reply, channel_.value_or(""), caseMapping_) : std::nullopt);
  });
}

// --- what the user does ---

std::string IrcWorld::shownInRoom(const std::string& nick) const {
  if (!nick_.empty() && nickKey(nick) == nickKey(nick_)) return config_.nick;
  // Whoever holds the nick the user asked for is not the user: his lines must not pass for the
  // user's (the bot runs the user's lines as commands). A blank cannot be in a nick.
  if (nickKey(nick) == nickKey(config_.nick)) return nick + " (other)";
  return nick;
}

std::vector<std::string> IrcWorld::peopleIn(const std::string& room) const {
  // people_ covers the current channel alone, so another room gives an empty list.
  if (!channel_ || nickKey(room) != nickKey(*channel_)) return {};
  std::vector<std::string> people = people_.nicks();
  for (std::string& person : people) person = shownInRoom(person);
  return people;
}

bool IrcWorld::isIgnored(const std::string& name) const {
  return std::any_of(ignored_.begin(), ignored_.end(), [this, &name](const std::string& nick) {
    return nickKey(nick) == nickKey(name);
  });
}

void IrcWorld::setIgnored(const std::string& name, bool ignored) {
  if (ignored) {
    if (!isIgnored(name)) ignored_.insert(name);
  } else {
    std::erase_if(ignored_, [this, &name](const std::string& nick) {
      return nickKey(nick) == nickKey(name);
    });
  }
}

void IrcWorld::askToEnter(const std::string& room) {
  const std::string channel = channelName(room);
  if (channel_ && nickKey(channel) == nickKey(*channel_)) return;
  wanted_ = channel;
  if (nickKey(channel) == nickKey(state_.channel()) && state_.standing() != Standing::Outside) {
    joinNow();  // the user's own channel, which he is out of: asked again at once
    return;
  }
  if (registered_) queue(makeMessage("JOIN", {channel}));
}

void IrcWorld::leaveRoom() {
  if (!channel_) return;
  state_.left();
  ++joinTry_;  // no rejoin any more
  if (registered_) queue(makeMessage("PART", {*channel_}));
  for (const std::string& nick : people_.nicks()) account().signOffMember(nick);
  channel_.reset();
  people_.clear();
}

void IrcWorld::say(const std::string& text) {
  if (!channel_) return;
  const Standing standing = state_.standing();
  if (standing == Standing::Refused || standing == Standing::Kicked ||
      (registered_ && standing == Standing::Outside)) {
    notSent(text);
    return;
  }
  const auto typed = std::find(personSending_.begin(), personSending_.end(), text);
  const bool person = typed != personSending_.end();
  if (person) personSending_.erase(typed);
  // The client's action (sim/ActionLine.h) is the network's own: a CTCP ACTION, as others' come.
  if (const std::optional<std::string> action = sim::actionOf(text)) {
    const std::string irc = htmlToIrc(*action, hexColours_);
    // One message: an action too long for one line goes as plain italics, split as any line.
    const std::string message = makeAction(irc);
    if (irc.find('\n') == std::string::npos && !irc.empty() &&
        message.size() <= textBytesFor(*channel_)) {
      queue(makeMessage("PRIVMSG", {*channel_, message}));
      if (listener()) listener()->lineSaid(*channel_, config_.nick, text);
      return;
    }
  }
  sendText(*channel_, text, person);
  // The client shows its user's line as sent, at once.
  if (listener()) listener()->lineSaid(*channel_, config_.nick, text);
}

// --- what the server says ---

void IrcWorld::handle(const Message& message) {
  if (whoisQueries_.take(message)) return;
  if (registration_.handle(message)) {
    if (registration_.offers("draft/hex-colors")) hexColours_ = true;
    return;
  }
  const std::string verb = message.verb();
  const std::string nick = shownNick(parsePrefix(message.prefix).nick);
  if (verb == "PING") {
    sendNow(makeMessage("PONG", {message.param(0)}));
  } else if (verb == "001") {
    // Only the server says which nick is ours.
    if (!registration_.welcomed(message.param(0))) return;
    nick_ = message.param(0);
    registered_ = true;
    connecting_ = false;
    backoff_.reset();
    status("connected to " + config_.server.host + " as " + nick_);
    backlogWarned_ = false;
    // What waited out the outage too long would be said out of its time.
    if (const std::size_t stale = outgoing_.dropQueuedBefore(loop_.now() - bounds_.staleSeconds);
        stale > 0) {
      status("dropped " + std::to_string(stale) + (stale == 1 ? " line" : " lines") +
             " that waited more than " + std::to_string(static_cast<int>(bounds_.staleSeconds)) +
             " s for the connection");
    }
    // Signing on took lines of its own: the JOIN goes at once, and what follows at the rate,
    // never as a burst.
    bucket_.keepAtMost(loop_.now(), 1);
    if (!away_.empty()) outgoing_.pushFront(serialiseMessage(makeMessage("AWAY", {away_})), 0);
    std::string target = wanted_ ? *wanted_ : channel_.value_or("");
    // Kicked with rejoining turned off: a new connection does not rejoin either.
    if (state_.standing() == Standing::Kicked && !config_.rejoinAfterKick) target.clear();
    // Back in the channel before what was said while away goes out.
    if (!target.empty()) {
      if (state_.standing() != Standing::Refused && state_.standing() != Standing::Kicked) {
        state_.joining(target);
      }
      outgoing_.pushFront(joinLine(target), loop_.now());
    }
    flush();
  } else if (verb == "005") {
    handleIsupport(message);
  } else if (verb == "JOIN") {
    handleJoin(nick, message.param(0), message.prefix);
  } else if (verb == "353") {
    if (nickKey(message.param(2)) == nickKey(namesChannel_)) people_.namesLine(message.param(3));
  } else if (verb == "366") {
    namesDone(message.param(1));
  } else if (verb == "PART") {
    if (!channel_ || nickKey(message.param(0)) != nickKey(*channel_)) return;
    if (nickKey(nick) == nickKey(nick_)) return putOut("made to leave");
    personGone(nick);
  } else if (verb == "KICK") {
    if (!channel_ || nickKey(message.param(0)) != nickKey(*channel_)) return;
    const std::string kicked = message.param(1);
    if (nickKey(kicked) == nickKey(nick_)) {
      // The reason is anybody's text: no control character of it reaches a terminal.
      return putOut("kicked by " + nick + " (" + shownNick(message.param(2)) + ")");
    }
    personGone(kicked);
  } else if (verb == "QUIT") {
    personGone(nick);
  } else if (verb == "NICK") {
    const std::string to = shownNick(message.param(0));
    if (!nick_.empty() && nickKey(nick) == nickKey(nick_)) {
      // The user keeps his screen name in the room whatever the network calls him.
      nick_ = to;
      people_.renamed(nick, to);
      registration_.ownNickChanged(to);
      return;
    }
    if (channel_ && people_.renamed(nick, to) && listener()) {
      listener()->personLeft(*channel_, shownInRoom(nick));
      listener()->personJoined(*channel_, shownInRoom(to));
      account().signOffMember(nick);
      account().signOnMember(to, *channel_);
    }
  } else if (verb == "MODE") {
    if (channel_ && nickKey(message.param(0)) == nickKey(*channel_)) {
      people_.modeChanged(
          message.param(1),
          std::vector<std::string>(
              message.params.begin() +
                  std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(message.params.size())),
              message.params.end()));
      channelModes(message.param(1));
    }
  } else if (verb == "PRIVMSG") {
    handlePrivmsg(nick, message);
  } else if (const std::optional<std::string> reason = joinRefusal(verb)) {
    refused(verb, message.param(1), *reason);
  } else if (verb == "INVITE") {
    if (nickKey(message.param(0)) == nickKey(nick_)) invited(message.param(1));
  } else if (verb == "404") {
    cannotSend(message.param(1), shownNick(message.param(2)));
  } else if (verb == "324") {
    if (nickKey(message.param(1)) == nickKey(state_.channel())) channelModes(message.param(2));
  } else if (verb == "331" || verb == "332") {
    if (nickKey(message.param(1)) == nickKey(state_.channel())) {
      topicShown_ = verb == "332" ? message.param(2) : "";
    }
  } else if (verb == "TOPIC") {
    if (nickKey(message.param(0)) == nickKey(state_.channel())) topicShown_ = message.param(1);
  } else if (verb == "482") {
    // Not an operator of a channel whose topic is locked: no more tries until that changes.
    if (nickKey(message.param(1)) == nickKey(state_.channel())) state_.topicLocked = true;
  } else if (verb == "ERROR") {
    status("the server says: " + message.param(0));
  }
}

void IrcWorld::handleIsupport(const Message& message) {
  for (std::size_t i = 1; i + 1 < message.params.size(); ++i) {
    const std::string& token = message.params[i];
    const std::size_t equals = token.find('=');
    const std::string key = platform::toUpperAscii(token.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : token.substr(equals + 1);
    if (key == "PREFIX" && value.size() > 2 && value.front() == '(') {
      const std::size_t close = value.find(')');
      if (close != std::string::npos) {
        people_.setPrefixes(value.substr(1, close - 1), value.substr(close + 1));
        whoisQueries_.setStatusMarks(value.substr(close + 1));
      }
    } else if (key == "CASEMAPPING") {
      if (const std::optional<CaseMapping> mapping = caseMappingNamed(value)) {
        setCaseMapping(*mapping);
      }
    } else if (key == "HEXCOLOR" || key == "HEXCOLOUR") {
      hexColours_ = true;
    } else if (key == "LINELEN") {
      const std::size_t bytes = std::strtoul(value.c_str(), nullptr, 10);
      if (bytes >= kLineBytes && bytes <= static_cast<std::size_t>(bounds_.lineCapBytes)) {
        lineBytes_ = bytes;
      }
    } else {
      registration_.isupport(key, value);
    }
  }
}

void IrcWorld::handleJoin(const std::string& nick, const std::string& channel,
                          const std::string& prefix) {
  if (!nick_.empty() && nickKey(nick) == nickKey(nick_)) {
    ownPrefix_ = prefix;
    // The names that follow make the room's people.
    namesChannel_ = channel;
    namesPending_ = true;
    return;
  }
  if (!channel_ || nickKey(channel) != nickKey(*channel_)) return;
  if (people_.joined(nick)) {
    account().signOnMember(nick, *channel_);
    if (listener()) listener()->personJoined(*channel_, shownInRoom(nick));
  }
}

void IrcWorld::namesDone(const std::string& channel) {
  if (!namesPending_ || nickKey(channel) != nickKey(namesChannel_)) return;
  namesPending_ = false;
  const std::vector<std::string> before = channel_ && nickKey(*channel_) == nickKey(channel)
                                              ? people_.nicks()
                                              : std::vector<std::string>();
  const bool same = channel_ && nickKey(*channel_) == nickKey(channel);
  if (!same && channel_) {
    // Entering a room leaves the one the user was in.
    queue(makeMessage("PART", {*channel_}));
    for (const std::string& person : people_.nicks()) account().signOffMember(person);
  }
  people_.namesEnded();
  wanted_.reset();
  channel_ = channel;
  const bool wasOut =
      state_.standing() == Standing::Refused || state_.standing() == Standing::Kicked;
  state_.entered(channel);
  inSince_ = loop_.now();
  cannotSendSaid_ = false;
  if (wasOut) status("back in " + channel);
  tryTopic();
  for (const std::string& person : people_.nicks()) account().signOnMember(person, channel);
  if (!same) {
    if (listener()) listener()->userEntered(channel);
    return;
  }
  // Back in the same room after a reconnect: the window stays; only who came and went changes.
  if (!listener()) return;
  for (const std::string& person : before) {
    if (!people_.contains(person)) listener()->personLeft(channel, shownInRoom(person));
  }
  for (const std::string& person : people_.nicks()) {
    const bool known = std::any_of(
        before.begin(), before.end(),
        [this, &person](const std::string& b) { return nickKey(b) == nickKey(person); });
    if (!known) listener()->personJoined(channel, shownInRoom(person));
  }
}

void IrcWorld::personGone(const std::string& nick) {
  // A QUIT names no channel, so left decides whether the person was here at all; for a stranger
  // nothing happens.
  if (!channel_ || !people_.left(nick)) return;
  account().signOffMember(nick);
  if (listener()) listener()->personLeft(*channel_, shownInRoom(nick));
}

void IrcWorld::handlePrivmsg(const std::string& nick, const Message& message) {
  const std::string& target = message.param(0);
  const std::string& text = message.param(1);
  if (nick.empty()) return;
  const bool toUser = nickKey(target) == nickKey(nick_);
  if (!toUser && (!channel_ || nickKey(target) != nickKey(*channel_))) return;
  // Past its rate a nick's private messages are dropped before any work is done on them.
  if (toUser && !privateAllowed(nick)) return;
  std::string shown;
  if (const std::optional<std::string> action = actionText(text)) {
    shown = "<i>" + ircToHtml(*action) + "</i>";
  } else if (!text.empty() && text.front() == '\x01') {
    return;  // other CTCP requests get no answer: the bot tells nobody what it runs on
  } else {
    shown = ircToHtml(text);
  }
  if (toUser) {
    // A message to the user alone is an instant message, never a room line: it cannot pass for
    // anything said in the room.
    account().receiveInstantMessage(nick, shown);
    return;
  }
  if (listener()) listener()->lineSaid(*channel_, shownInRoom(nick), shown);
}

}  // namespace vantro::irc

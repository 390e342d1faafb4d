// The live network behind the client's windows: one IRC server, the channel the person sits in
// as the room, its nicks as the room's people. The person's own lines go out as PRIVMSG and show
// in the room at once, as the client shows what its user sends. Signing on asks the server for
// the capabilities it offers that the world uses (message tags, SASL, multi-prefix, server time),
// signs in (Registration) and joins the channel. Nicks compare as the server's CASEMAPPING says;
// only the nick the server confirmed for this connection is the user's. A connection that drops (or
// stays silent past a PING) is opened again after a wait that doubles each time, and the channel
// joined again. Profiles and locating a member ask the server (WHOIS); a private message to the
// user's nick is the user's instant message. What the network has no counterpart for (mail, the
// member directory, privacy) stays empty. Whether the user really is in his channel is
// what the server confirmed (ChannelWatch.cpp): out of it, his lines are not sent, and the join is
// tried again.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "irc/Backoff.h"
#include "irc/CaseMapping.h"
#include "irc/ChannelPeople.h"
#include "irc/ChannelState.h"
#include "irc/IrcBounds.h"
#include "irc/IrcMessage.h"
#include "irc/PrivateLimiter.h"
#include "irc/Registration.h"
#include "irc/SendQueue.h"
#include "irc/TokenBucket.h"
#include "irc/Transport.h"
#include "irc/WhoisQueries.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "sim/ClientWorld.h"

namespace vantro::irc {

struct IrcConfig {
  Endpoint server;
  std::string nick = "vantro";
  std::string channel = "#vantro";
  // SASL account name; "" to sign in with the password as the server password (PASS), if any.
  std::string saslAccount;
  // NickServ account to identify to when the network has no SASL; "" for none.
  std::string nickservAccount;
  // Never shown, logged or said in a room.
  std::string password;
  // Go on without the account when SASL is not offered or fails.
  bool saslOptional = false;
  // Send the SASL or NickServ password over a connection without TLS.
  bool plainTextSignIn = false;
  // The channel's key (+k), sent with every JOIN of `channel` and nowhere else; a secret like the
  // password.
  std::string key;
  // Join the channel again after a kick (with waits that grow while the kicks go on).
  bool rejoinAfterKick = true;
};

// A room name as a channel name: "#" in front unless it already names a channel; blanks and
// commas, which cannot be in one, become "_".
std::string channelName(const std::string& room);

class IrcWorld : public sim::ClientWorld {
 public:
  static constexpr double kFirstRetrySeconds = 2.0;
  static constexpr double kRejoinAfterKickSeconds = 5.0;
  // Once the bot has stayed in its channel this long, the waits before a rejoin start over.
  static constexpr double kStayedInSeconds = 60.0;
  // The server's line length, CR LF included.
  static constexpr std::size_t kLineBytes = 512;

  IrcWorld(platform::EventLoop& loop, IrcConfig config, IrcBounds bounds,
           std::unique_ptr<Transport> transport);
  ~IrcWorld() override;
  IrcWorld(const IrcWorld&) = delete;
  IrcWorld& operator=(const IrcWorld&) = delete;

  // What the person should know about the connection (connected, lost, retrying, refused...).
  std::function<void(const std::string& text)> onStatus;

  bool registered() const { return registered_; }
  // The channel the user is in, when he is in one.
  const ChannelPeople& people() const { return people_; }

  // --- ClientWorld ---
  // The nick asked for, even while the network gave the user another (taken: "DJ_"): the
  // client's windows, and so the bot, know the user by one name for the whole run.
  std::string screenName() const override { return config_.nick; }
  // The nick the network knows the user by now, as the server confirmed it ("" before).
  const std::string& nick() const { return nick_; }
  CaseMapping caseMapping() const { return caseMapping_; }
  std::optional<std::string> userRoom() const override { return channel_; }
  std::vector<std::string> peopleIn(const std::string& room) const override;
  bool isIgnored(const std::string& name) const override;
  std::optional<sim::Transfer> transfer(sim::TransferKind) const override { return std::nullopt; }
  // Whether the user is in his channel as the server confirmed it, when he is not.
  std::string standing() const override;
  const ChannelState& channelState() const { return state_; }
  void signOn() override;
  void askToEnter(const std::string& room) override;
  void leaveRoom() override;
  void say(const std::string& text) override;
  void setIgnored(const std::string& name, bool ignored) override;
  // What WHOIS tells of the nick; "not found" at once for a nick that cannot be asked about.
  void askProfile(const std::string& name, Answer answer) override;
  // People of the user's channel at once; anyone else through WHOIS.
  void askLocate(const std::string& name, Answer answer) override;

  // A message to one nick (the client's instant message); a name that is no plain nick is not
  // sent.
  void sendPrivately(const std::string& nick, const std::string& text);

  // The person at the keyboard is sending this line into the room: it goes out ahead of what the
  // bot has waiting to be said.
  void personSends(const std::string& text);

  // Marks the user away with `text` ("" for back); kept over reconnects.
  void setAway(const std::string& text);
  // Sets the channel's topic to `text` where the bot may (the topic is not locked to operators,
  // or the bot is one); remembered for when it may again.
  void setTopic(const std::string& text);

 private:
  void connect();
  void connected();
  void received(const std::string& raw);
  void closed(const std::string& reason);
  void retryLater();
  void tick();
  void status(const std::string& text);
  // Signing in failed: QUIT, close, and try again after the backoff only when `retry`.
  void endAttempt(const std::string& why, bool retry);
  // A nick or channel folded as the server compares them.
  std::string nickKey(std::string_view name) const { return foldName(name, caseMapping_); }
  void setCaseMapping(CaseMapping mapping);

  void handle(const Message& message);
  void handleJoin(const std::string& nick, const std::string& channel, const std::string& prefix);
  void handlePrivmsg(const std::string& nick, const Message& message);
  // Asks the server about `nick`; `done` gets nullopt when it cannot be asked or is not answered.
  void whois(const std::string& nick, WhoisQueries::Done done);
  void handleIsupport(const Message& message);
  void personGone(const std::string& nick);
  // A nick of the channel as the room shows it: the user's under his screen name.
  std::string shownInRoom(const std::string& nick) const;
  void namesDone(const std::string& channel);

  // --- the user's own channel, away and topic (ChannelWatch.cpp) ---
  std::string joinLine(const std::string& channel) const;
  // Asks to join the user's channel now, or after `wait` seconds; a later ask replaces it.
  void joinNow();
  void joinLater(double wait);
  // The server put the user out of his channel (a kick, a part he did not ask for).
  void putOut(const std::string& why);
  void refused(const std::string& verb, const std::string& channel, const std::string& reason);
  void invited(const std::string& channel);
  void cannotSend(const std::string& channel, const std::string& reason);
  // A private message from `nick` may be taken (its rate is not spent).
  bool privateAllowed(const std::string& nick);
  void channelModes(const std::string& modes);
  void tryTopic();
  // A line said in the room that did not go out.
  void notSent(const std::string& text);

  // Sends at once (registration, PONG); queued lines wait for a signed-on connection and the
  // flood control.
  void sendNow(const Message& message);
  void queue(const Message& message);
  void flush();
  // PRIVMSG lines for `text` to `target`, each short enough for the server to pass on whole.
  void sendText(const std::string& target, const std::string& text, bool ahead = false);
  std::size_t textBytesFor(const std::string& target) const;

  platform::EventLoop& loop_;
  IrcConfig config_;
  IrcBounds bounds_;
  std::unique_ptr<Transport> transport_;
  Backoff backoff_;
  TokenBucket bucket_;
  platform::Timer watch_;

  std::string nick_;  // only as the server confirmed it (001, our own NICK)
  CaseMapping caseMapping_ = CaseMapping::Rfc1459;
  Registration registration_;
  bool connecting_ = false;
  bool open_ = false;
  bool registered_ = false;
  bool hexColours_ = false;
  std::size_t lineBytes_ = kLineBytes;
  std::string ownPrefix_;  // nick!user@host as the server shows us
  double openedAt_ = 0;
  double lastHeard_ = 0;
  std::optional<double> pingSentAt_;

  std::optional<std::string> channel_;  // the room the user is in
  std::optional<std::string> wanted_;   // a channel asked for and not yet entered
  bool namesPending_ = false;
  std::string namesChannel_;
  ChannelPeople people_;
  // As given: they compare by the case mapping of the server at the time.
  std::set<std::string> ignored_;
  SendQueue outgoing_;
  bool flushScheduled_ = false;
  bool backlogWarned_ = false;
  WhoisQueries whoisQueries_;
  ChannelState state_;
  Backoff rejoin_;
  int joinTry_ = 0;  // which planned join is the current one
  double inSince_ = 0;
  bool cannotSendSaid_ = false;
  PrivateLimiter privates_;
  std::deque<std::string> personSending_;  // lines the person typed, not yet said
  std::string away_;
  std::string topicWanted_;
  std::string topicShown_;  // the channel's topic as the server last said it
  // The retries, flushes and rejoins still waiting; cancelled with the world.
  platform::OwnedWork work_;
};

}  // namespace vantro::irc

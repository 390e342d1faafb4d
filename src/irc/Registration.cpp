#include "irc/Registration.h"

#include <cstdlib>

#include "irc/SaslPlain.h"
#include "platform/Text.h"

namespace vantro::irc {

namespace {

constexpr std::string_view kNickServ = "NickServ";

const std::set<std::string> kWantedCaps = {"message-tags", "multi-prefix", "server-time", "sasl"};

bool nickRefusal(const std::string& verb) {
  return verb == "432" || verb == "433" || verb == "436" || verb == "437";
}

// Whether `nick` is one of the comma-separated `targets` (MONITOR names nick!user@host).
bool listed(std::string_view targets, const std::string& nickKey, CaseMapping mapping,
            char separator) {
  while (!targets.empty()) {
    const std::size_t end = targets.find(separator);
    std::string_view target = targets.substr(0, end);
    targets = end == std::string_view::npos ? std::string_view() : targets.substr(end + 1);
    target = target.substr(0, target.find('!'));
    if (!target.empty() && foldName(target, mapping) == nickKey) return true;
  }
  return false;
}

}  // namespace

Registration::Registration(platform::EventLoop& loop, SignIn signIn, int nickTries,
                           double retakeSeconds, Actions actions)
    : signIn_(std::move(signIn)),
      actions_(std::move(actions)),
      choice_(signIn_.nick, nickTries),
      isonTimer_(loop, retakeSeconds, [this] { askIson(); }) {}

std::optional<std::string> Registration::refusal(bool tls) const {
  const bool account = !signIn_.saslAccount.empty() || !signIn_.nickservAccount.empty();
  if (!account || signIn_.password.empty() || tls || signIn_.plainTextSignIn) return std::nullopt;
  return std::string(
      "not signing in: the connection has no TLS, so the password would go in plain text (set "
      "[irc] plain_text_sign_in = yes to allow it)");
}

void Registration::begin() {
  offeredCaps_.clear();
  capDone_ = false;
  saslRunning_ = false;
  saslDone_ = signIn_.saslAccount.empty() || signIn_.password.empty();
  welcomed_ = false;
  identifying_ = false;
  monitorOffered_ = false;
  monitoring_ = false;
  retake_.reset();
  nick_.clear();
  actions_.send(makeMessage("CAP", {"LS", "302"}));
  const bool account = !signIn_.saslAccount.empty() || !signIn_.nickservAccount.empty();
  if (!signIn_.password.empty() && !account) actions_.send(makeMessage("PASS", {signIn_.password}));
  const std::string& nick = choice_.start();
  actions_.send(makeMessage("NICK", {nick}));
  // The user name is no nick: some servers refuse characters a nick may have.
  actions_.send(makeMessage("USER", {userNameFor(signIn_.nick), "0", "*", signIn_.nick}));
}

void Registration::ended() {
  stopRetake();
  welcomed_ = false;
  monitorOffered_ = false;
}

bool Registration::handle(const Message& message) {
  const std::string verb = message.verb();
  if (verb == "CAP") {
    handleCap(message);
  } else if (verb == "AUTHENTICATE") {
    if (message.param(0) == "+" && saslRunning_) {
      for (const std::string& chunk : saslPlainChunks(signIn_.saslAccount, signIn_.password)) {
        actions_.send(makeMessage("AUTHENTICATE", {chunk}));
      }
    }
  } else if (verb == "900") {
    identifying_ = false;
    actions_.status("signed in to the account " + message.param(2));
  } else if (verb == "903" || verb == "907") {
    saslEnded(true, message.params.empty() ? "" : message.params.back());
  } else if (verb == "902" || verb == "904" || verb == "905" || verb == "906") {
    saslEnded(false, message.params.empty() ? "" : message.params.back());
  } else if (verb == "901" || verb == "908") {
    // Logged out (before a sign-in) and the mechanisms offered: nothing to do.
  } else if (verb == "421" && platform::toUpperAscii(message.param(1)) == "CAP") {
    // A server without capabilities: it welcomes after NICK and USER.
    capDone_ = true;
  } else if (verb == "421" && identifying_ &&
             platform::toUpperAscii(message.param(1)) == "SQUERY") {
    // A server that cannot tell services from users: a private message, as every client sends.
    identifying_ = false;
    actions_.status("the server has no SQUERY; identifying to NickServ by private message");
    identify("PRIVMSG");
  } else if ((verb == "408" || verb == "401") && identifying_ &&
             key(message.param(1)) == key(kNickServ)) {
    // Whoever has the nick is no service of the network: he gets no password.
    identifying_ = false;
    actions_.status("NickServ is not a service of this network; not identifying");
  } else if (nickRefusal(verb)) {
    nickRefused(message);
  } else if (verb == "731") {
    if (retake_ && listed(message.param(1), key(*retake_), caseMapping_, ',')) retake();
  } else if (verb == "730" || verb == "732" || verb == "733") {
    // Online, and the watch list: the nick stays with the other.
  } else if (verb == "734") {
    // The watch list is full: ask now and then instead.
    monitoring_ = false;
    if (retake_) isonTimer_.setEnabled(true);
  } else if (verb == "303") {
    if (retake_ && !listed(message.param(1), key(*retake_), caseMapping_, ' ')) retake();
  } else if (verb == "NOTICE" && !signIn_.nickservAccount.empty() &&
             key(parsePrefix(message.prefix).nick) == key(kNickServ) &&
             key(message.param(0)) == key(nick_)) {
    // What NickServ answers the identify; it never repeats a password, and none is shown.
    std::string text = message.param(1);
    if (!signIn_.password.empty()) {
      for (std::size_t at; (at = text.find(signIn_.password)) != std::string::npos;) {
        text.replace(at, signIn_.password.size(), "***");
      }
    }
    actions_.status("NickServ: " + text);
  } else {
    return false;
  }
  return true;
}

void Registration::handleCap(const Message& message) {
  const std::string sub = platform::toUpperAscii(message.param(1));
  if (sub == "LS") {
    // "CAP * LS * :caps" is continued on the next line; the last one has no "*".
    const bool more = message.params.size() > 3 && message.param(2) == "*";
    std::string_view caps = message.params.back();
    while (!caps.empty()) {
      const std::size_t blank = caps.find(' ');
      std::string_view cap = caps.substr(0, blank);
      caps = blank == std::string_view::npos ? std::string_view() : caps.substr(blank + 1);
      cap = cap.substr(0, cap.find('='));
      if (!cap.empty()) offeredCaps_.insert(std::string(cap));
    }
    if (more || capDone_) return;
    if (!saslDone_ && !offeredCaps_.contains("sasl")) {
      saslEnded(false, "the server offers no SASL");
      if (!saslDone_) return;
    }
    std::string request;
    for (const std::string& cap : kWantedCaps) {
      if (!offeredCaps_.contains(cap)) continue;
      if (cap == "sasl" && saslDone_) continue;
      request += (request.empty() ? "" : " ") + cap;
    }
    if (request.empty()) return finishCap();
    actions_.send(makeMessage("CAP", {"REQ", request}));
  } else if (sub == "ACK") {
    const std::string acked = " " + message.params.back() + " ";
    if (!saslDone_ && acked.find(" sasl ") != std::string::npos) {
      saslRunning_ = true;
      actions_.send(makeMessage("AUTHENTICATE", {"PLAIN"}));
      return;
    }
    finishCap();
  } else if (sub == "NAK") {
    if (!saslDone_) {
      saslEnded(false, "the server refused the capabilities asked for");
      if (!saslDone_) return;
    }
    finishCap();
  }
}

void Registration::finishCap() {
  saslRunning_ = false;
  if (capDone_) return;
  capDone_ = true;
  actions_.send(makeMessage("CAP", {"END"}));
}

void Registration::saslEnded(bool signedIn, const std::string& text) {
  if (saslDone_) return;
  saslRunning_ = false;
  const std::string& account = signIn_.saslAccount;
  if (signedIn) {
    saslDone_ = true;
    actions_.status("signed in with SASL as " + account);
  } else if (signIn_.saslOptional) {
    saslDone_ = true;
    actions_.status("SASL sign-in as " + account + " failed (" + text +
                    "); going on without it, as [irc] sasl_optional allows");
  } else {
    // A wrong password stays wrong: trying it again only counts against the account.
    const bool offered = offeredCaps_.contains("sasl");
    actions_.fail(
        "SASL sign-in as " + account + " failed: " + text +
            (offered ? "; not trying again (a wrong password only counts against the account)"
                     : " (set [irc] sasl_optional = yes to go on without it)"),
        !offered);
    return;
  }
  if (!capDone_) finishCap();
}

bool Registration::welcomed(const std::string& nick) {
  welcomed_ = true;
  nick_ = nick;
  if (!saslDone_) {
    // The server never negotiated capabilities: no SASL.
    saslEnded(false, "the server offers no SASL");
    if (!saslDone_) return false;
  }
  if (!signIn_.nickservAccount.empty() && !signIn_.password.empty()) {
    actions_.status("identifying to NickServ as " + signIn_.nickservAccount);
    // SQUERY reaches a service of the network only, never a user who took the nick.
    identifying_ = true;
    identify("SQUERY");
  }
  if (const std::optional<std::string> held = choice_.heldByOthers();
      held && key(*held) != key(nick)) {
    retake_ = held;
    startRetake();
  }
  return true;
}

void Registration::identify(const std::string& command) {
  actions_.send(makeMessage(
      command,
      {std::string(kNickServ), "IDENTIFY " + signIn_.nickservAccount + " " + signIn_.password}));
}

void Registration::isupport(const std::string& key, const std::string& value) {
  if (key == "NICKLEN") {
    const unsigned long length = std::strtoul(value.c_str(), nullptr, 10);
    if (length > 0 && length <= 512) choice_.setLength(length);
  } else if (key == "MONITOR") {
    monitorOffered_ = true;
    if (retake_ && !monitoring_) startRetake();
  }
}

void Registration::ownNickChanged(const std::string& nick) {
  nick_ = nick;
  if (retake_ && key(nick) == key(*retake_)) {
    actions_.status("took back the nick " + nick);
    stopRetake();
  }
}

void Registration::startRetake() {
  if (monitorOffered_) {
    isonTimer_.setEnabled(false);
    monitoring_ = true;
    // The server says at once whether the nick is free (731), and again when it frees.
    actions_.send(makeMessage("MONITOR", {"+", *retake_}));
  } else {
    isonTimer_.setEnabled(true);
  }
}

void Registration::stopRetake() {
  if (monitoring_ && retake_) actions_.send(makeMessage("MONITOR", {"-", *retake_}));
  monitoring_ = false;
  isonTimer_.setEnabled(false);
  retake_.reset();
}

void Registration::askIson() {
  if (retake_ && welcomed_) actions_.send(makeMessage("ISON", {*retake_}));
}

void Registration::retake() {
  actions_.send(makeMessage("NICK", {*retake_}));
}

void Registration::nickRefused(const Message& message) {
  const std::string named = message.param(1);
  const std::string why = message.params.empty() ? "" : message.params.back();
  // Once signed on a refusal answers an attempt to take the nick back: it stays watched.
  if (welcomed_) return;
  const std::optional<std::string> next = choice_.refused(message.verb(), named);
  if (!next) {
    actions_.fail("cannot sign on: the server refused " + std::to_string(choice_.refusals()) +
                      " nicks, the last one " + named + " (" + why + ")",
                  true);
    return;
  }
  actions_.status("the nick " + named + " is refused (" + why + "); trying " + *next);
  actions_.send(makeMessage("NICK", {*next}));
}

}  // namespace vantro::irc

// Signing on to a server, and holding on to the wanted nick: the capabilities asked for, SASL
// PLAIN or a NickServ identify (by SQUERY, which only a service of the network receives), the nicks
// tried while the wanted one is taken or refused, and taking the wanted nick back once it frees
// (MONITOR where the server offers it, else a slow ISON). A sign-in that cannot be done as the
// settings ask ends the attempt with a message that says why, instead of going on unseen without
// it. The password is sent to the server alone, never said anywhere else.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "irc/CaseMapping.h"
#include "irc/IrcMessage.h"
#include "irc/NickChoice.h"
#include "platform/EventLoop.h"

namespace vantro::irc {

struct SignIn {
  std::string nick;
  // SASL account name; "" for none.
  std::string saslAccount;
  // NickServ account to identify to after the welcome; "" for none.
  std::string nickservAccount;
  // The SASL or NickServ password, else the server password (PASS); "" for none.
  std::string password;
  // Go on without the account when SASL is not offered or fails.
  bool saslOptional = false;
  // Send the SASL or NickServ password over a connection without TLS.
  bool plainTextSignIn = false;
};

class Registration {
 public:
  struct Actions {
    // Sends a line at once, before anything queued.
    std::function<void(const Message& message)> send;
    std::function<void(const std::string& text)> status;
    // Ends the attempt (the world says QUIT and closes); `retry`: try again after the backoff.
    std::function<void(const std::string& why, bool retry)> fail;
  };

  Registration(platform::EventLoop& loop, SignIn signIn, int nickTries, double retakeSeconds,
               Actions actions);
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  // Why this connection must not be used to sign in (a password in plain text); nullopt if fine.
  std::optional<std::string> refusal(bool tls) const;
  // A connection is open: CAP LS, PASS, NICK, USER.
  void begin();
  // Lines about capabilities, SASL, the account, refused nicks and watched nicks; true when the
  // line was one of them and needs nothing more.
  bool handle(const Message& message);
  // The welcome (001) names the nick the server gave; false when the attempt has ended.
  bool welcomed(const std::string& nick);
  // ISUPPORT tokens this part uses: NICKLEN, MONITOR.
  void isupport(const std::string& key, const std::string& value);
  // The server confirmed a new nick for the connection.
  void ownNickChanged(const std::string& nick);
  // The connection is gone.
  void ended();
  void setCaseMapping(CaseMapping mapping) { caseMapping_ = mapping; }
  bool offers(const std::string& cap) const { return offeredCaps_.contains(cap); }

 private:
  void handleCap(const Message& message);
  void finishCap();
  void saslEnded(bool signedIn, const std::string& text);
  // IDENTIFY to NickServ with `command` (SQUERY, else PRIVMSG).
  void identify(const std::string& command);
  void nickRefused(const Message& message);
  void startRetake();
  void stopRetake();
  void askIson();
  void retake();
  std::string key(std::string_view nick) const { return foldName(nick, caseMapping_); }

  SignIn signIn_;
  Actions actions_;
  NickChoice choice_;
  platform::Timer isonTimer_;
  CaseMapping caseMapping_ = CaseMapping::Rfc1459;

  std::set<std::string> offeredCaps_;
  bool capDone_ = false;
  bool saslRunning_ = false;
  bool saslDone_ = false;
  bool welcomed_ = false;
  bool identifying_ = false;  // told NickServ, no answer yet
  bool monitorOffered_ = false;
  bool monitoring_ = false;
  std::string nick_;                   // the nick the server confirmed
  std::optional<std::string> retake_;  // the wanted nick while someone else holds it
};

}  // namespace vantro::irc

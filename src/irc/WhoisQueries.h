// The WHOIS queries the network world has in flight: each nick asked about once at a time (a
// second asker joins the first), at most a bounded number at once, each answered when the server
// ends its reply, or with nothing once the wait bound passes, so no window waits for ever on a
// server that never answers. It sends nothing itself: the world sends the WHOIS when told to.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "irc/CaseMapping.h"
#include "irc/IrcMessage.h"
#include "irc/WhoisReply.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::irc {

class WhoisQueries {
 public:
  // The reply; nullopt when none came within the bound (or the connection went).
  using Done = std::function<void(const std::optional<WhoisReply>& reply)>;
  enum class Asked {
    Send,    // a new query: the world sends WHOIS for the nick
    Joined,  // the nick is being asked about already; this asker gets the same answer
    Refused  // too many queries in flight: answered with nothing at once
  };

  WhoisQueries(platform::EventLoop& loop, double waitSeconds, int most);
  WhoisQueries(const WhoisQueries&) = delete;
  WhoisQueries& operator=(const WhoisQueries&) = delete;

  Asked ask(const std::string& nick, Done done);
  // A line from the server; true when it was part of a reply asked for.
  bool take(const Message& message);
  // Every query is answered with nothing (the connection dropped).
  void abandonAll();
  void setStatusMarks(std::string marks) { statusMarks_ = std::move(marks); }
  void setCaseMapping(CaseMapping mapping) { caseMapping_ = mapping; }
  std::size_t inFlight() const { return pending_.size(); }

 private:
  struct Pending {
    unsigned long long id = 0;
    WhoisReply reply;
    std::vector<Done> waiting;
  };
  void finish(const std::string& key, const std::optional<WhoisReply>& reply);
  std::string nickKey(std::string_view nick) const { return foldName(nick, caseMapping_); }

  double waitSeconds_;
  std::size_t most_;
  std::string statusMarks_ = "@+";
  CaseMapping caseMapping_ = CaseMapping::Rfc1459;
  std::map<std::string, Pending> pending_;  // by nick key
  unsigned long long nextId_ = 1;
  // The wait timers, cancelled with this object.
  platform::OwnedWork work_;
};

}  // namespace vantro::irc

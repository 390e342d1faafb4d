// How many private messages each nick may send the user: a rate with a small burst per nick,
// past which its messages are dropped unread, so that nobody can make the bot work (or hold
// memory) for every line of a flood. The nicks it keeps count of are bounded too: a flood from
// many nicks at once is dropped as a whole once the table is full of nicks still sending.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "irc/TokenBucket.h"

namespace vantro::irc {

class PrivateLimiter {
 public:
  static constexpr std::size_t kNicksKept = 256;

  PrivateLimiter(double rate, int burst) : rate_(rate), burst_(burst) {}

  enum class Verdict {
    Pass,
    // Dropped; the first one dropped of this stretch, which is worth telling the person.
    FirstDropped,
    Dropped,
  };
  // A message from the nick (folded by the caller) at `now`.
  Verdict take(const std::string& key, double now);

 private:
  struct Sender {
    TokenBucket bucket;
    bool dropping = false;
  };

  double rate_;
  int burst_;
  std::map<std::string, Sender> senders_;
  bool tableFull_ = false;
};

}  // namespace vantro::irc

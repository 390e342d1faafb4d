#include "irc/PrivateLimiter.h"

namespace vantro::irc {

PrivateLimiter::Verdict PrivateLimiter::take(const std::string& key, double now) {
  auto it = senders_.find(key);
  if (it == senders_.end()) {
    if (senders_.size() >= kNicksKept) {
      // Nicks that have been quiet long enough to have their whole burst back count no more.
      std::erase_if(senders_, [now, this](auto& entry) { return entry.second.bucket.full(now); });
    }
    if (senders_.size() >= kNicksKept) {
      const bool first = !tableFull_;
      tableFull_ = true;
      return first ? Verdict::FirstDropped : Verdict::Dropped;
    }
    tableFull_ = false;
    it = senders_.emplace(key, Sender{TokenBucket(rate_, burst_, now)}).first;
  }
  Sender& sender = it->second;
  // A nick quiet long enough to have its whole burst back starts a new stretch.
  if (sender.bucket.full(now)) sender.dropping = false;
  if (sender.bucket.take(now)) return Verdict::Pass;
  if (sender.dropping) return Verdict::Dropped;
  sender.dropping = true;
  return Verdict::FirstDropped;
}

}  // namespace vantro::irc

#include "irc/WhoisQueries.h"

#include <algorithm>

namespace vantro::irc {

WhoisQueries::WhoisQueries(platform::EventLoop& loop, double waitSeconds, int most)
    : waitSeconds_(waitSeconds), most_(static_cast<std::size_t>(std::max(most, 1))), work_(loop) {}

WhoisQueries::Asked WhoisQueries::ask(const std::string& nick, Done done) {
  const std::string key = nickKey(nick);
  if (const auto it = pending_.find(key); it != pending_.end()) {
    it->second.waiting.push_back(std::move(done));
    return Asked::Joined;
  }
  if (pending_.size() >= most_) {
    done(std::nullopt);
    return Asked::Refused;
  }
  Pending& query = pending_[key];
  query.id = nextId_++;
  query.waiting.push_back(std::move(done));
  work_.postDelayed(waitSeconds_, [this, key, id = query.id] {
    const auto it = pending_.find(key);
    if (it != pending_.end() && it->second.id == id) finish(key, std::nullopt);
  });
  return Asked::Send;
}

bool WhoisQueries::take(const Message& message) {
  const std::string verb = message.verb();
  if (!isWhoisNumeric(verb)) return false;
  const std::string key = nickKey(message.param(1));
  const auto it = pending_.find(key);
  if (it == pending_.end()) return false;
  addToWhois(it->second.reply, message, statusMarks_);
  if (endsWhois(verb)) {
    // A 318 without a 311 (or a 401 after one) still means the server does not know the nick.
    WhoisReply reply = it->second.reply;
    if (verb != "318") reply.found = false;
    finish(key, reply);
  }
  return true;
}

void WhoisQueries::abandonAll() {
  while (!pending_.empty()) finish(pending_.begin()->first, std::nullopt);
}

void WhoisQueries::finish(const std::string& key, const std::optional<WhoisReply>& reply) {
  const auto it = pending_.find(key);
  if (it == pending_.end()) return;
  // Taken out first: an answer may ask again.
  std::vector<Done> waiting = std::move(it->second.waiting);
  // From abandonAll, key refers to this very entry's key, so it must not be read after the erase.
  pending_.erase(it);
  for (const Done& done : waiting) done(reply);
}

}  // namespace vantro::irc

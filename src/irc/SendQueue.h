// The lines waiting to go to the server, in order, each with the moment it was queued. Their
// number is bounded (the oldest go first); text lines that waited out an outage for too long are
// dropped rather than said late, when what they said (a song playing, an answer) no longer holds.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace vantro::irc {

class SendQueue {
 public:
  explicit SendQueue(std::size_t most) : most_(most < 1 ? 1 : most) {}

  // Queues a line at the end; `text`: a line said to someone (PRIVMSG), which can go stale.
  // False when the oldest line had to go to make room.
  bool push(std::string line, double now, bool text);
  // Puts a command first (the JOIN after a reconnect, before what was said while away).
  void pushFront(std::string line, double now);
  // Queues a line the person typed ahead of the text lines the bot has waiting (after the
  // commands and the person's earlier lines, so his lines keep their order).
  bool pushAhead(std::string line, double now);
  // Drops the text lines queued before `before`; how many went.
  std::size_t dropQueuedBefore(double before);

  bool empty() const { return lines_.empty(); }
  std::size_t size() const { return lines_.size(); }
  const std::string& front() const { return lines_.front().line; }
  void pop() { lines_.pop_front(); }

 private:
  struct Waiting {
    std::string line;
    double queuedAt;
    bool text;
    bool ahead = false;
  };
  bool dropOldest();

  std::size_t most_;
  std::deque<Waiting> lines_;
};

}  // namespace vantro::irc

// How long to wait before the next attempt to reconnect: twice as long after every failed attempt,
// from `first` up to `most` seconds, and back to `first` once a connection worked.
#pragma once

namespace vantro::irc {

class Backoff {
 public:
  Backoff(double first, double most) : first_(first), most_(most < first ? first : most) {}

  // The wait before the next attempt; each call doubles the one after it.
  double next();
  void reset() { attempts_ = 0; }

 private:
  double first_;
  double most_;
  int attempts_ = 0;
};

}  // namespace vantro::irc

// Flood control for lines sent: a bucket of `burst` tokens refilled at `rate` a second; a line
// takes one. Time is given by the caller (the loop's clock), so it runs in virtual time too.
#pragma once

namespace vantro::irc {

class TokenBucket {
 public:
  TokenBucket(double rate, int burst, double now);

  // Takes a token when one is there.
  bool take(double now);
  // Seconds until a token is there (0 when one is).
  double wait(double now);
  // The whole burst is there.
  bool full(double now) const;
  // Keeps at most `tokens` tokens: what follows goes at the rate, without the burst.
  void keepAtMost(double now, double tokens);

 private:
  void refill(double now);

  double rate_;
  double burst_;
  double tokens_;
  double last_;
};

}  // namespace vantro::irc

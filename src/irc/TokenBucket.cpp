#include "irc/TokenBucket.h"

#include <algorithm>

namespace vantro::irc {

TokenBucket::TokenBucket(double rate, int burst, double now)
    : rate_(std::max(rate, 0.001)), burst_(std::max(burst, 1)), tokens_(burst_), last_(now) {}

void TokenBucket::refill(double now) {
  if (now > last_) tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
  // An earlier clock reading leaves last_ alone, so no span is credited twice.
  last_ = std::max(last_, now);
}

bool TokenBucket::take(double now) {
  refill(now);
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}

double TokenBucket::wait(double now) {
  refill(now);
  return tokens_ >= 1.0 ? 0.0 : (1.0 - tokens_) / rate_;
}

bool TokenBucket::full(double now) const {
  return tokens_ + (now > last_ ? (now - last_) * rate_ : 0.0) >= burst_;
}

void TokenBucket::keepAtMost(double now, double tokens) {
  refill(now);
  tokens_ = std::min(tokens_, tokens);
}

}  // namespace vantro::irc

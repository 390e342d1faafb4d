/*
 * Recomputes the wait from the attempt count: a first wait of 5 and a most of 60 give 5, 10, 20,
 * 40, 60, 60.
 */
#include "irc/Backoff.h"

namespace vantro::irc {

double Backoff::next() {
  double wait = first_;
  for (int i = 0; i < attempts_ && wait < most_; ++i) wait *= 2;
  if (wait > most_) wait = most_;
  ++attempts_;
  return wait;
}

}  // namespace vantro::irc

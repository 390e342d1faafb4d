#include "fullscreen/PastedBlock.h"

namespace vantro::fullscreen {

bool PastedBlock::add(char32_t c) {
  const bool carriageReturn = c == U'\r';
  const bool lineFeed = c == U'\n';
  // The LF of a CR LF pair is part of the break the CR made.
  if (lineFeed && afterCarriageReturn_) {
    afterCarriageReturn_ = false;
    return true;
  }
  if (characters_ >= most_) return false;
  ++characters_;
  afterCarriageReturn_ = carriageReturn;
  if (carriageReturn || lineFeed) {
    pieces_.emplace_back();
  } else {
    pieces_.back() += c;
  }
  return true;
}

}  // namespace vantro::fullscreen

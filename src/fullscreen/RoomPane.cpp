#include "fullscreen/RoomPane.h"

#include <algorithm>

#include "fullscreen/WordWrap.h"

namespace vantro::fullscreen {

const std::vector<StyledLine>& RoomPane::wrapped(Line& line, int width) {
  if (line.wrappedWidth != width) {
    line.wrapped = wrapLine(line.text, width);
    line.wrappedWidth = width;
  }
  return line.wrapped;
}

int RoomPane::totalRows(int width) {
  int total = 0;
  for (Line& line : lines_) total += static_cast<int>(wrapped(line, width).size());
  return total;
}

void RoomPane::add(StyledLine line) {
  lines_.push_back(Line{std::move(line), 0, {}});
  if (offset_ > 0) offset_ += static_cast<int>(wrapped(lines_.back(), width_).size());
  while (lines_.size() > lineLimit_) lines_.pop_front();
  if (offset_ > 0) offset_ = std::min(offset_, std::max(0, totalRows(width_) - height_));
}

void RoomPane::pageUp(int rows) {
  const int most = std::max(0, totalRows(width_) - height_);
  offset_ = std::min(most, offset_ + std::max(1, rows - 1));
}

void RoomPane::pageDown(int rows) {
  offset_ = std::max(0, offset_ - std::max(1, rows - 1));
}

std::vector<StyledLine> RoomPane::rows(int width, int height) {
  if (width != width_ || height != height_) {
    // A new size keeps the view at the bottom or within the room's rows.
    width_ = std::max(1, width);
    height_ = std::max(0, height);
    if (offset_ > 0) offset_ = std::min(offset_, std::max(0, totalRows(width_) - height_));
  }
  std::vector<StyledLine> shown;
  if (height_ <= 0) return shown;
  // From the newest line up, only as far as the view reaches.
  int skip = offset_;
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    const std::vector<StyledLine>& parts = wrapped(*line, width_);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      if (skip > 0) {
        --skip;
        continue;
      }
      shown.push_back(*part);
      if (static_cast<int>(shown.size()) == height_) break;
    }
    if (static_cast<int>(shown.size()) == height_) break;
  }
  std::reverse(shown.begin(), shown.end());
  return shown;
}

}  // namespace vantro::fullscreen

// The room's lines as the room pane shows them: a bounded scrollback, wrapped to the pane's width,
// the newest at the bottom. Paging back holds the view still while new lines arrive below it;
// paging forward to the end follows the room again.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "fullscreen/StyledText.h"

namespace vantro::fullscreen {

class RoomPane {
 public:
  // Keeps the last `lineLimit` lines (at least one).
  explicit RoomPane(std::size_t lineLimit) : lineLimit_(lineLimit > 0 ? lineLimit : 1) {}

  void add(StyledLine line);
  // By a page of `rows` rows less one, so one row stays in view as a landmark.
  void pageUp(int rows);
  void pageDown(int rows);
  // True while the view is not at the newest line.
  bool scrolledBack() const { return offset_ > 0; }

  // The rows the pane shows at this size, top to bottom; fewer than `height` when the room has
  // not that many.
  std::vector<StyledLine> rows(int width, int height);

 private:
  struct Line {
    StyledLine text;
    int wrappedWidth = 0;
    std::vector<StyledLine> wrapped;
  };
  const std::vector<StyledLine>& wrapped(Line& line, int width);
  int totalRows(int width);

  std::size_t lineLimit_;
  std::deque<Line> lines_;
  // Rows between the bottom of the view and the newest row.
  int offset_ = 0;
  int width_ = 80;
  int height_ = 24;
};

}  // namespace vantro::fullscreen

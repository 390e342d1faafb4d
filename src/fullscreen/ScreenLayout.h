// Where each pane of the full screen goes at a terminal size: the room pane fills the top, the
// people list stands at its right (when the terminal is wide enough for both), a status line and
// the input line take the last two rows.
#pragma once

namespace vantro::fullscreen {

struct Area {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  bool operator==(const Area&) const = default;
};

struct ScreenLayout {
  Area room;
  Area people;       // empty when hidden
  int divider = -1;  // the column between room and people; -1 when hidden
  Area status;
  Area input;
  bool operator==(const ScreenLayout&) const = default;
};

// Columns of the people list, and the narrowest terminal that still shows it beside a room pane
// wide enough to read.
inline constexpr int kPeopleColumns = 20;
inline constexpr int kNarrowestWithPeople = 60;

ScreenLayout layoutScreen(int width, int height);

}  // namespace vantro::fullscreen

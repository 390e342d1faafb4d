#include "fullscreen/ScreenLayout.h"

#include <algorithm>

namespace vantro::fullscreen {

ScreenLayout layoutScreen(int width, int height) {
  ScreenLayout layout;
  width = std::max(0, width);
  height = std::max(0, height);
  // The input line matters most, then the status line, then the room.
  if (height >= 1) layout.input = Area{height - 1, 0, 1, width};
  if (height >= 2) layout.status = Area{height - 2, 0, 1, width};
  const int roomRows = std::max(0, height - 2);
  if (width >= kNarrowestWithPeople && roomRows > 0) {
    const int roomColumns = width - kPeopleColumns - 1;
    layout.room = Area{0, 0, roomRows, roomColumns};
    layout.divider = roomColumns;
    layout.people = Area{0, roomColumns + 1, roomRows, kPeopleColumns};
  } else {
    layout.room = Area{0, 0, roomRows, width};
  }
  return layout;
}

}  // namespace vantro::fullscreen

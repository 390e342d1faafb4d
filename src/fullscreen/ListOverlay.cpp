#include "fullscreen/ListOverlay.h"

#include <algorithm>
#include <utility>

#include "fullscreen/TextCells.h"

namespace vantro::fullscreen {

namespace {

constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlL = 12;
constexpr char32_t kEscape = 27;
// Room rows left in view under the overlay, when the pane has rows enough for both.
constexpr int kRoomRowsBelow = 5;
constexpr int kFewestRowsToShare = 12;

}  // namespace

void ListOverlay::open(std::string title, std::vector<std::string> lines,
                       std::function<void()> closed) {
  open_ = true;
  title_ = std::move(title);
  lines_ = std::move(lines);
  closed_ = std::move(closed);
  top_ = 0;
}

void ListOverlay::close() {
  open_ = false;
  closed_ = nullptr;
}

bool ListOverlay::press(const Key& key) {
  if (!open_) return false;
  const int page = std::max(1, listRows() - 1);
  switch (key.special) {
    case SpecialKey::Up:
      scrollBy(-1);
      return true;
    case SpecialKey::Down:
      scrollBy(1);
      return true;
    case SpecialKey::PageUp:
      scrollBy(-page);
      return true;
    case SpecialKey::PageDown:
      scrollBy(page);
      return true;
    case SpecialKey::Home:
      top_ = 0;
      return true;
    case SpecialKey::End:
      scrollBy(static_cast<int>(lines_.size()));
      return true;
    case SpecialKey::Resize:
      return false;
    case SpecialKey::None:
      break;
    default:
      return true;
  }
  if (key.character == kCtrlC || key.character == kCtrlL) return false;
  if (key.character == kEscape || key.character == U'q' || key.character == U'Q') {
    // Closed first, so whatever the closing does sees the overlay gone.
    const std::function<void()> closed = std::move(closed_);
    close();
    if (closed) closed();
  }
  return true;
}

void ListOverlay::scrollBy(int lines) {
  const int last = std::max(0, static_cast<int>(lines_.size()) - listRows());
  top_ = std::clamp(top_ + lines, 0, last);
}

ListOverlay::Split ListOverlay::split(const Area& roomArea) {
  Split split{roomArea, Area{roomArea.top + roomArea.height, roomArea.left, 0, roomArea.width}};
  if (roomArea.height >= kFewestRowsToShare) {
    split.overlay.height = roomArea.height - kRoomRowsBelow;
    split.room =
        Area{roomArea.top + split.overlay.height, roomArea.left, kRoomRowsBelow, roomArea.width};
  }
  return split;
}

void ListOverlay::fitTo(int rows) {
  rows_ = std::max(1, rows);
  scrollBy(0);
}

void ListOverlay::paint(CursesScreen& screen, const Area& area) {
  if (area.height <= 0 || area.width <= 0) return;
  fitTo(area.height);
  const int count = static_cast<int>(lines_.size());
  const int shownTo = std::min(count, top_ + listRows());
  const std::string where = count == 0 ? "empty"
                                       : std::to_string(top_ + 1) + "-" + std::to_string(shownTo) +
                                             " of " + std::to_string(count);
  screen.paintPlain(
      area.top, area.left, area.width,
      decodeUtf8(" " + title_ + " (" + where + ")  Up/Down/PgUp/PgDn scroll, Esc or q closes"),
      true);
  for (int row = 1; row < area.height; ++row) {
    const int index = top_ + row - 1;
    const std::string text = index < count ? " " + lines_[static_cast<std::size_t>(index)] : "";
    screen.paintPlain(area.top + row, area.left, area.width, decodeUtf8(text), false);
  }
}

}  // namespace vantro::fullscreen

#include "fullscreen/FullScreenView.h"

#include "fullscreen/ScreenLayout.h"
#include "fullscreen/TextCells.h"

namespace vantro::fullscreen {

FullScreenView::FullScreenView(CursesScreen& screen, platform::EventLoop& loop, RoomPane& room,
                               LineEditor& editor, ViewSources sources)
    : screen_(screen), room_(room), editor_(editor), sources_(std::move(sources)), work_(loop) {}

void FullScreenView::changed() {
  paintPending_ = true;
  post();
}

void FullScreenView::statusChanged() {
  statusPending_ = true;
  post();
}

void FullScreenView::post() {
  if (posted_) return;
  posted_ = true;
  work_.post([this] {
    posted_ = false;
    if (paintPending_) {
      paintNow();
    } else if (statusPending_) {
      statusPending_ = false;
      const ScreenLayout layout = layoutScreen(screen_.width(), screen_.height());
      paintStatus(layout);
      placeCursor(layout);
      screen_.show();
    }
  });
}

void FullScreenView::setPrompt(std::optional<std::string> prompt) {
  prompt_ = std::move(prompt);
  changed();
}

int FullScreenView::roomRows() const {
  return layoutScreen(screen_.width(), screen_.height()).room.height;
}

void FullScreenView::paintNow() {
  paintPending_ = false;
  statusPending_ = false;
  const ScreenLayout layout = layoutScreen(screen_.width(), screen_.height());
  Area roomArea = layout.room;
  if (overlay_ != nullptr && overlay_->isOpen()) {
    // The list covers the top of the room pane; the newest room rows stay in view below it.
    const ListOverlay::Split split = ListOverlay::split(roomArea);
    overlay_->paint(screen_, split.overlay);
    roomArea = split.room;
  }
  if (roomArea.height > 0 && roomArea.width > 0) {
    const std::vector<StyledLine> rows = room_.rows(roomArea.width, roomArea.height);
    // The newest row sits just above the status line.
    const int firstRow = roomArea.height - static_cast<int>(rows.size());
    for (int row = 0; row < roomArea.height; ++row) {
      const int index = row - firstRow;
      screen_.paint(roomArea.top + row, roomArea.left, roomArea.width,
                    index >= 0 ? rows[static_cast<std::size_t>(index)] : StyledLine{});
    }
  }
  if (layout.divider >= 0) {
    screen_.paintDivider(layout.divider, layout.room.top, layout.room.height);
  }
  if (layout.people.height > 0) paintPeople(layout.people);
  paintStatus(layout);
  if (layout.input.height > 0) {
    const InputView view = inputView(editor_.text(), editor_.cursor(), layout.input.width);
    screen_.paintPlain(layout.input.top, layout.input.left, layout.input.width, view.visible,
                       false);
  }
  placeCursor(layout);
  screen_.show();
}

void FullScreenView::paintStatus(const ScreenLayout& layout) {
  if (layout.status.height <= 0) return;
  // While a line is being written, a box's plain keys are the line's: the prompt says how to
  // answer.
  const std::string text = prompt_ ? *prompt_ + (editor_.empty() ? "" : " - with Alt while typing")
                                   : statusText(sources_.status());
  screen_.paintPlain(layout.status.top, layout.status.left, layout.status.width, decodeUtf8(text),
                     true);
}

void FullScreenView::placeCursor(const ScreenLayout& layout) {
  if (layout.input.height <= 0) return;
  const InputView view = inputView(editor_.text(), editor_.cursor(), layout.input.width);
  screen_.placeCursor(layout.input.top, layout.input.left + view.cursorColumn);
}

void FullScreenView::paintPeople(const Area& area) {
  const std::vector<Person> people = sources_.people();
  std::vector<std::pair<std::u32string, bool>> rows;
  rows.emplace_back(decodeUtf8(" People (" + std::to_string(people.size()) + ")"), false);
  const std::size_t fit = static_cast<std::size_t>(area.height);
  for (std::size_t i = 0; i < people.size() && rows.size() < fit; ++i) {
    // The last row tells how many more there are when they do not all fit.
    if (rows.size() + 1 == fit && i + 1 < people.size()) {
      rows.emplace_back(decodeUtf8(" +" + std::to_string(people.size() - i) + " more"), false);
      break;
    }
    const Person& person = people[i];
    rows.emplace_back(decodeUtf8(" " + person.name + (person.ignored ? " (ignored)" : "")),
                      person.ignored);
  }
  for (int row = 0; row < area.height; ++row) {
    const auto index = static_cast<std::size_t>(row);
    if (index < rows.size()) {
      screen_.paintPlain(area.top + row, area.left, area.width, rows[index].first, false,
                         rows[index].second);
    } else {
      screen_.paintPlain(area.top + row, area.left, area.width, U"", false);
    }
  }
}

}  // namespace vantro::fullscreen

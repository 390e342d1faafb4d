// Paints the full screen from what it shows: the room pane, the people list, the status line (or
// the message box waiting for its answer) and the input line with its cursor. Changes are
// painted once per turn of the loop however many came in it, so a burst of room lines or a long
// paste costs one paint.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fullscreen/CursesScreen.h"
#include "fullscreen/LineEditor.h"
#include "fullscreen/ListOverlay.h"
#include "fullscreen/RoomPane.h"
#include "fullscreen/ScreenLayout.h"
#include "fullscreen/StatusLine.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::fullscreen {

struct Person {
  std::string name;
  bool ignored = false;
};

struct ViewSources {
  std::function<Status()> status;
  std::function<std::vector<Person>()> people;
};

class FullScreenView {
 public:
  FullScreenView(CursesScreen& screen, platform::EventLoop& loop, RoomPane& room,
                 LineEditor& editor, ViewSources sources);
  FullScreenView(const FullScreenView&) = delete;
  FullScreenView& operator=(const FullScreenView&) = delete;

  // Something shown changed: paint at the end of this turn of the loop.
  void changed();
  // Only the status line changed (the position moved): only it is painted, which keeps a playing
  // program's once-a-second update cheap.
  void statusChanged();
  void paintNow();
  // The question in the status line while a message box waits; nullopt: the status.
  void setPrompt(std::optional<std::string> prompt);
  // Rows of the room pane at the present size (a page for Page Up / Page Down).
  int roomRows() const;
  // A list shown over the room pane while it is open (fullscreen/ListOverlay.h).
  void setOverlay(ListOverlay* overlay) { overlay_ = overlay; }

 private:
  void paintPeople(const Area& area);
  void paintStatus(const ScreenLayout& layout);
  void placeCursor(const ScreenLayout& layout);
  void post();

  CursesScreen& screen_;
  RoomPane& room_;
  LineEditor& editor_;
  ViewSources sources_;
  std::optional<std::string> prompt_;
  ListOverlay* overlay_ = nullptr;
  bool paintPending_ = false;
  bool statusPending_ = false;
  bool posted_ = false;
  // The posted paint, cancelled with the view.
  platform::OwnedWork work_;
};

}  // namespace vantro::fullscreen

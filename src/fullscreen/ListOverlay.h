// A list shown over the room pane: the command list or the MP3 list, which the desktop shows as
// windows of their own. It covers the top of the room pane, a few of the newest room rows staying
// in view below it, so the room goes on beneath; the status line and the input line, with what
// is typed there, stay as they are. Up, Down, Page Up, Page Down, Home and End scroll it; Escape
// or q closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fullscreen/CursesScreen.h"
#include "fullscreen/ScreenLayout.h"

namespace vantro::fullscreen {

class ListOverlay {
 public:
  // Shows `lines` under `title`, from the top; `closed` runs when the person closes it (not when
  // it is replaced or closed by the program).
  void open(std::string title, std::vector<std::string> lines, std::function<void()> closed);
  // Closed by the program (its window went): nothing runs.
  void close();
  bool isOpen() const { return open_; }
  const std::string& title() const { return title_; }

  // A key while the overlay is open: true when it took it. Every key but Ctrl-C and the resize
  // is taken, so nothing typed meanwhile reaches the input line.
  bool press(const Key& key);

  // How the room pane's area is shared: the overlay's rows on top, the room's below.
  struct Split {
    Area overlay;
    Area room;
  };
  static Split split(const Area& roomArea);
  // The overlay's height (its title row among them), as painting sets it: a page is one less.
  void fitTo(int rows);
  void paint(CursesScreen& screen, const Area& area);

  // The first line in view.
  int top() const { return top_; }

 private:
  void scrollBy(int lines);
  int listRows() const { return rows_ > 1 ? rows_ - 1 : 1; }

  bool open_ = false;
  std::string title_;
  std::vector<std::string> lines_;
  std::function<void()> closed_;
  int top_ = 0;
  // Rows the overlay had when it was last painted (a page).
  int rows_ = 10;
};

}  // namespace vantro::fullscreen

// The command list window (Form4): a small frameless tool window that stays on top and lists a
// help line for the chat commands, in a fixed order. Model only: a view binds to it. The help
// lines always show the default prefix "."; they are not rewritten for the current prefix.
#pragma once

#include <string>
#include <vector>

#include "platform/Changes.h"
#include "platform/Controls.h"

namespace vantro::windows {

// The help lines, in the order the window shows them.
const std::vector<std::string>& commandHelpLines();

class CommandListWindow {
 public:
  CommandListWindow();

  // Views hear every change here and read the controls.
  platform::Changes changes;
  platform::Form form{"Form4"};
  platform::Label Label3;   // title; pressing the mouse on it moves the window
  platform::Label Label1;   // a second drag area
  platform::Label Label2;   // " X": closes the window
  platform::ListBox List1;  // the help lines

  // Loads the window when needed (topmost, with its lines) and shows it.
  void show();
  void Label2_Click() {
    form.Unload();
    changes.notify();
  }
  void Label1_MouseDown() {
    ++moveRequests;
    changes.notify();
  }
  void Label3_MouseDown() {
    ++moveRequests;
    changes.notify();
  }

  // Moves a view should start (pressing the mouse on the title or the drag area).
  int moveRequests = 0;
};

}  // namespace vantro::windows

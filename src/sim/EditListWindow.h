// The client's "Edit List" window: "_AOL_Edit" number 1 holds the list's name and number 2 the
// screen name to add; "_AOL_Icon" number 1 adds that name, number 2 removes one, number 3 saves
// the list (the names added since it opened).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class EditListWindow {
 public:
  static constexpr const char* kCaption = "Buddy List Group - Edit List";

  EditListWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                 platform::DWORD processId);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }
  // Save was clicked with these names added.
  std::function<void(const std::vector<std::string>& added)> onSave;

 private:
  platform::WindowSystem& windows_;
  ClientChildWindow frame_;
  platform::HWND name_ = 0;
  std::vector<std::string> added_;
};

}  // namespace vantro::sim

// The client's "Buddy Lists" window: five "_AOL_Icon" children; number 2 opens Edit List and
// number 5 opens Privacy Preferences.
#pragma once

#include <functional>

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class BuddyListWindow {
 public:
  static constexpr const char* kCaption = "Buddy Lists";

  BuddyListWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                  platform::DWORD processId);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }
  std::function<void()> onEditList;
  std::function<void()> onPrivacy;

 private:
  ClientChildWindow frame_;
};

}  // namespace vantro::sim

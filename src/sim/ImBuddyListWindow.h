// The IM client's buddy list window: a top-level "_Oscar_BuddylistWin" captioned with the
// signed-on screen name + "'s Buddy List", holding an "_Oscar_TabGroup" whose first
// "_Oscar_IconBtn" asks for a new instant message window (`onNewMessage`).
#pragma once

#include <functional>
#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class ImBuddyListWindow {
 public:
  static constexpr const char* kCaptionEnd = "'s Buddy List";

  ImBuddyListWindow(platform::WindowSystem& windows, platform::DWORD processId,
                    const std::string& screenName);
  ~ImBuddyListWindow();
  ImBuddyListWindow(const ImBuddyListWindow&) = delete;
  ImBuddyListWindow& operator=(const ImBuddyListWindow&) = delete;

  platform::HWND window() const { return window_; }
  std::function<void()> onNewMessage;

 private:
  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
};

}  // namespace vantro::sim

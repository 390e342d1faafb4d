// The client's welcome window: an "AOL Child" captioned "Welcome, " + screen name + "!", shown
// while someone is signed on. Its caption is where a program reads who is signed on.
#pragma once

#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class WelcomeWindow {
 public:
  WelcomeWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                platform::DWORD processId, const std::string& screenName);
  ~WelcomeWindow();
  WelcomeWindow(const WelcomeWindow&) = delete;
  WelcomeWindow& operator=(const WelcomeWindow&) = delete;

  platform::HWND window() const { return window_; }

 private:
  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
};

}  // namespace vantro::sim

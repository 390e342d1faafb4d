// The client's welcome window: an "AOL Child" captioned "Welcome, " + screen name + "!", shown
// while someone is signed on. Its caption is where a program reads who is signed on. Every
// ShowWindow on it (hide, show) is told to onShowCommand.
#pragma once

#include <functional>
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

  // The ShowWindow command (SW_HIDE, SW_SHOW, ...) the window was given.
  std::function<void(int command)> onShowCommand;

 private:
  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
};

}  // namespace vantro::sim

// The frame of one of the client's account windows: an "AOL Child" of the MDI client with a
// caption, children added in the client's order, and a close request handed to the owner (which
// destroys the window in it). Controls that act when clicked do so as the mouse button or the
// space key comes up, as the client's buttons do.
#pragma once

#include <functional>
#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class ClientChildWindow {
 public:
  ClientChildWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                    platform::DWORD processId, const std::string& caption);
  ~ClientChildWindow();
  ClientChildWindow(const ClientChildWindow&) = delete;
  ClientChildWindow& operator=(const ClientChildWindow&) = delete;

  platform::HWND window() const { return window_; }
  // Adds a child as the last one.
  platform::HWND add(const char* className, const std::string& text = {},
                     platform::WindowSystem::MessageHandler handler = {});
  // Adds a control that runs `clicked` when clicked or pressed with space.
  platform::HWND addButton(const char* className, std::function<void()> clicked);
  // Asked to close (WM_CLOSE); the owner may destroy this object in it.
  std::function<void()> onClose;

 private:
  platform::WindowSystem& windows_;
  platform::DWORD processId_;
  platform::HWND window_ = 0;
};

// A handler that runs `clicked` when the mouse button or the space key comes up on the control.
platform::WindowSystem::MessageHandler clickHandler(std::function<void()> clicked);

}  // namespace vantro::sim

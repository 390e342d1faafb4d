// The client's upload window: a top-level "_AOL_Modal" captioned as transferCaption gives, with a
// gauge and two lines, the file line ("Now Uploading " + name) and the time left ("About 3
// minutes remaining."). It closes when its upload ends, never on request. Every ShowWindow on it
// (hide, minimise, restore, show) is told to onShowCommand.
#pragma once

#include <functional>

#include "platform/WindowSystem.h"
#include "sim/ClientWorld.h"

namespace vantro::sim {

class UploadWindow {
 public:
  UploadWindow(platform::WindowSystem& windows, platform::DWORD processId,
               const Transfer& transfer);
  ~UploadWindow();
  UploadWindow(const UploadWindow&) = delete;
  UploadWindow& operator=(const UploadWindow&) = delete;

  platform::HWND window() const { return window_; }
  // Shows the transfer as it is now.
  void show(const Transfer& transfer);

  // The ShowWindow command (SW_HIDE, SW_MINIMIZE, SW_RESTORE, ...) the window was given.
  std::function<void(int command)> onShowCommand;

 private:
  std::optional<platform::LRESULT> handle(platform::UINT message, platform::LPARAM lParam);

  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
  platform::HWND fileLine_ = 0;
  platform::HWND timeLine_ = 0;
};

}  // namespace vantro::sim

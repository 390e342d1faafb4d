// The client's download window: an "AOL Child" of the MDI client captioned as transferCaption
// gives (the percentage after its first " - "), with a gauge and two lines, the file line ("Now
// Downloading " + name) and the time left. It closes when its download ends, never on request.
#pragma once

#include "platform/WindowSystem.h"
#include "sim/ClientWorld.h"

namespace vantro::sim {

class DownloadWindow {
 public:
  DownloadWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                 platform::DWORD processId, const Transfer& transfer);
  ~DownloadWindow();
  DownloadWindow(const DownloadWindow&) = delete;
  DownloadWindow& operator=(const DownloadWindow&) = delete;

  platform::HWND window() const { return window_; }
  // Shows the transfer as it is now.
  void show(const Transfer& transfer);

 private:
  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
  platform::HWND fileLine_ = 0;
  platform::HWND timeLine_ = 0;
};

}  // namespace vantro::sim

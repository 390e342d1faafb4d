// The client's two transfer windows, captioned as transferCaption gives, each with a gauge and two
// lines: the file line ("Now Uploading " or "Now Downloading " + name) and the time left ("About
// 3 minutes remaining."). The upload window is a top-level "_AOL_Modal" and tells every
// ShowWindow on it (hide, minimise, restore, show) to onShowCommand; the download window is an
// "AOL Child" of the MDI client. Neither closes on request: each goes when its transfer ends.
#pragma once

#include <functional>

#include "platform/WindowSystem.h"
#include "sim/ClientWorld.h"

namespace vantro::sim {

class TransferWindow {
 public:
  // `mdiClient` is the download window's parent; the upload window has none.
  TransferWindow(platform::WindowSystem& windows, TransferKind kind, platform::HWND mdiClient,
                 platform::DWORD processId, const Transfer& transfer);
  ~TransferWindow();
  TransferWindow(const TransferWindow&) = delete;
  TransferWindow& operator=(const TransferWindow&) = delete;

  platform::HWND window() const { return window_; }
  // Shows the transfer as it is now.
  void show(const Transfer& transfer);

  // The ShowWindow command (SW_HIDE, SW_MINIMIZE, SW_RESTORE, ...) the upload window was given.
  std::function<void(int command)> onShowCommand;

 private:
  std::optional<platform::LRESULT> handle(platform::UINT message, platform::LPARAM lParam);

  platform::WindowSystem& windows_;
  TransferKind kind_;
  platform::HWND window_ = 0;
  platform::HWND fileLine_ = 0;
  platform::HWND timeLine_ = 0;
};

}  // namespace vantro::sim

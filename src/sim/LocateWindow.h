// The client's locate window: an "AOL Child" captioned "Locate Member Online" whose first
// "_AOL_Static" holds the answer, empty until the client has it.
#pragma once

#include <string>

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class LocateWindow {
 public:
  static constexpr const char* kCaption = "Locate Member Online";

  LocateWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
               platform::DWORD processId);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }
  // The answer arrives (in the client's code page).
  void showAnswer(const std::string& text);

 private:
  platform::WindowSystem& windows_;
  ClientChildWindow frame_;
  platform::HWND answer_ = 0;
};

}  // namespace vantro::sim

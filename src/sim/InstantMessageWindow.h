// The client's "Send Instant Message" window, for one person: its first "RICHCNTL" holds the
// message and "_AOL_Icon" number 9 sends it.
#pragma once

#include <functional>
#include <string>

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class InstantMessageWindow {
 public:
  static constexpr const char* kCaption = "Send Instant Message";
  static constexpr int kIcons = 9;

  InstantMessageWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                       platform::DWORD processId, std::string to);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }
  const std::string& to() const { return to_; }
  // Send was clicked with this message.
  std::function<void(const std::string& text)> onSend;

 private:
  platform::WindowSystem& windows_;
  ClientChildWindow frame_;
  std::string to_;
  platform::HWND message_ = 0;
};

}  // namespace vantro::sim

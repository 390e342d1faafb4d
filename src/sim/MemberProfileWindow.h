// The client's "Member Profile" window: its first "_AOL_View" shows the member's profile.
#pragma once

#include <string>

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class MemberProfileWindow {
 public:
  static constexpr const char* kCaption = "Member Profile";

  MemberProfileWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                      platform::DWORD processId, const std::string& profile);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }

 private:
  ClientChildWindow frame_;
};

}  // namespace vantro::sim

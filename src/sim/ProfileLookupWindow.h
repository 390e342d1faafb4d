// The client's "Get a Member's Profile" window: the first "_AOL_Edit" takes the screen name, the
// first "_AOL_Icon" asks for that member's profile.
#pragma once

#include <functional>
#include <string>

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class ProfileLookupWindow {
 public:
  static constexpr const char* kCaption = "Get a Member's Profile";

  ProfileLookupWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                      platform::DWORD processId);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }
  // The confirm icon was clicked with this screen name in the edit box.
  std::function<void(const std::string& name)> onLookUp;

 private:
  platform::WindowSystem& windows_;
  ClientChildWindow frame_;
  platform::HWND edit_ = 0;
};

}  // namespace vantro::sim

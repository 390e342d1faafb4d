// The IM client's sign-on dialog: a top-level "#32770" captioned "Sign On" with a "ComboBox"
// whose "Edit" holds the screen name (the last one used, to start with) and an "Edit" for the
// password. Enter pressed in the password box hands both texts to `onSignOn`.
#pragma once

#include <functional>
#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class ImSignOnDialog {
 public:
  ImSignOnDialog(platform::WindowSystem& windows, platform::DWORD processId,
                 const std::string& lastScreenName);
  ~ImSignOnDialog();
  ImSignOnDialog(const ImSignOnDialog&) = delete;
  ImSignOnDialog& operator=(const ImSignOnDialog&) = delete;

  platform::HWND window() const { return window_; }
  // Told the screen name and password typed when Enter comes up in the password box.
  std::function<void(const std::string& screenName, const std::string& password)> onSignOn;

 private:
  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
  platform::HWND screenName_ = 0;
  platform::HWND password_ = 0;
};

}  // namespace vantro::sim

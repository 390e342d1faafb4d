// A member window of the client: an "AOL Child" of the MDI client captioned with a person's screen
// name, opened by double-clicking the person in a room's people list. Its first check box is the
// ignore switch (IgnoreCheckBox); when the window closes, the person's ignore state becomes the
// box's. It stays open when the person leaves the room.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/WindowSystem.h"
#include "sim/IgnoreCheckBox.h"

namespace vantro::sim {

class MemberWindow {
 public:
  // `person`: the name the world knows; `caption`: that name as the client shows it.
  MemberWindow(platform::WindowSystem& windows, platform::HWND mdiClient, platform::DWORD processId,
               std::string person, const std::string& caption, bool ignored);
  ~MemberWindow();
  MemberWindow(const MemberWindow&) = delete;
  MemberWindow& operator=(const MemberWindow&) = delete;

  platform::HWND window() const { return window_; }
  platform::HWND ignoreBox() const { return ignoreBox_->window(); }
  const std::string& person() const { return person_; }
  bool ignoreChecked() const { return ignoreBox_->checked(); }

  // Asked to close (WM_CLOSE): told before the window goes; the owner may destroy this object in
  // it, and nothing of it is touched afterwards.
  std::function<void(MemberWindow&)> onClose;

 private:
  std::optional<platform::LRESULT> handle(platform::UINT message);

  platform::WindowSystem& windows_;
  std::string person_;
  platform::HWND window_ = 0;
  std::unique_ptr<IgnoreCheckBox> ignoreBox_;
};

}  // namespace vantro::sim

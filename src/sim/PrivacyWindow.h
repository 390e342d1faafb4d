// The client's "Privacy Preferences" window: seven "_AOL_Checkbox" children and four "_AOL_Icon"
// children. Boxes 1 to 5 are one choice (who may see the user: all members, ..., nobody), so
// clicking one of them clears the other four; boxes 6 and 7 toggle on their own. Icon 4 saves.
#pragma once

#include <functional>
#include <vector>

#include "platform/WindowSystem.h"
#include "sim/AccountWorld.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class PrivacyWindow {
 public:
  static constexpr const char* kCaption = "Privacy Preferences";
  static constexpr int kChoiceBoxes = 5;

  PrivacyWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                platform::DWORD processId, const AccountWorld::PrivacyChoices& saved);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }
  std::function<void(const AccountWorld::PrivacyChoices&)> onSave;

 private:
  void clickBox(std::size_t index);

  ClientChildWindow frame_;
  AccountWorld::PrivacyChoices checked_;
};

}  // namespace vantro::sim

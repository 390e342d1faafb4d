// The client's mailbox: an "AOL Child" holding an "_AOL_TabControl" with three "_AOL_TabPage"
// children (new, old and sent mail), each with an "_AOL_Tree" that lists that box's mail and
// answers LB_GETCOUNT with its number of letters.
#pragma once

#include <array>
#include <memory>

#include "platform/WindowSystem.h"
#include "sim/AccountWorld.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class MailboxWindow {
 public:
  static constexpr const char* kCaption = "Online Mailbox";

  MailboxWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                platform::DWORD processId, const AccountWorld& account);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }

 private:
  ClientChildWindow frame_;
};

}  // namespace vantro::sim

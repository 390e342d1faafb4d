// The client's main window: the top-level "AOL Frame25" holding its toolbar and then the
// "MDIClient", the parent of every "AOL Child" window (welcome, rooms, member windows).
#pragma once

#include <memory>

#include "platform/WindowSystem.h"
#include "sim/ClientToolbar.h"

namespace vantro::sim {

class ClientFrame {
 public:
  ClientFrame(platform::WindowSystem& windows, platform::DWORD processId);
  ~ClientFrame();
  ClientFrame(const ClientFrame&) = delete;
  ClientFrame& operator=(const ClientFrame&) = delete;

  platform::HWND window() const { return frame_; }
  platform::HWND mdiClient() const { return mdiClient_; }
  ClientToolbar& toolbar() { return *toolbar_; }

 private:
  platform::WindowSystem& windows_;
  platform::HWND frame_ = 0;
  std::unique_ptr<ClientToolbar> toolbar_;
  platform::HWND mdiClient_ = 0;
};

}  // namespace vantro::sim

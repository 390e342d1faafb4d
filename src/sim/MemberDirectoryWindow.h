// The client's "Member Directory" window: the search form the directory address opens. It stays
// behind its results (or the client's refusal) until it is closed.
#pragma once

#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

class MemberDirectoryWindow {
 public:
  static constexpr const char* kCaption = "Member Directory";

  MemberDirectoryWindow(platform::WindowSystem& windows, platform::HWND mdiClient,
                        platform::DWORD processId);

  platform::HWND window() const { return frame_.window(); }
  ClientChildWindow& frame() { return frame_; }

 private:
  ClientChildWindow frame_;
};

}  // namespace vantro::sim

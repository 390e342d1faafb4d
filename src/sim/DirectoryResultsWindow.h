// The client's "Member Directory Search Results" window: its first "_AOL_Listbox" lists the
// members found, a page of 20 at a time, and its first "_AOL_Icon" ("more") asks for the next
// page, which comes a moment later; asked when there is none, it tells the owner instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/ClientChildWindow.h"
#include "sim/ClientListBox.h"

namespace vantro::sim {

class DirectoryResultsWindow {
 public:
  static constexpr const char* kCaption = "Member Directory Search Results";
  static constexpr std::size_t kPage = 20;
  static constexpr double kPageDelay = 0.5;

  DirectoryResultsWindow(platform::WindowSystem& windows, platform::AddressSpace& memory,
                         platform::HWND mdiClient, platform::DWORD processId,
                         std::vector<std::string> found);
  ~DirectoryResultsWindow();

  platform::HWND window() const { return frame_.window(); }
  platform::HWND list() const { return list_->window(); }
  ClientChildWindow& frame() { return frame_; }
  // "More" was asked for with every member found already listed.
  std::function<void()> onNoMore;

 private:
  void showNextPage();
  void more();

  ClientChildWindow frame_;
  std::unique_ptr<ClientListBox> list_;
  std::vector<std::string> found_;
  std::size_t shown_ = 0;
  // The pages asked for; cancelled with the window.
  platform::OwnedWork work_;
};

}  // namespace vantro::sim

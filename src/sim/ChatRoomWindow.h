// One chat room window of the simulated client: the room's text view, the input box, the people
// list, the row of icons and the status line, in the order the real client lays them out. A line
// typed into the input box is taken on Enter after the client's latency and shown in the view.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/ClientListBox.h"

namespace vantro::sim {

class ChatRoomWindow {
 public:
  // How many lines the view keeps; older ones scroll away as in the real client.
  static constexpr std::size_t kViewLines = 500;

  ChatRoomWindow(platform::WindowSystem& windows, platform::AddressSpace& memory,
                 platform::HWND mdiClient, platform::DWORD processId, const std::string& roomName,
                 const std::string& screenName, const std::function<double()>& latency);
  ~ChatRoomWindow();
  ChatRoomWindow(const ChatRoomWindow&) = delete;
  ChatRoomWindow& operator=(const ChatRoomWindow&) = delete;

  const std::string& roomName() const { return roomName_; }
  platform::HWND window() const { return window_; }
  platform::HWND view() const { return view_; }
  platform::HWND input() const { return input_; }
  ClientListBox& people() { return *people_; }
  std::string inputText() const { return windows_.text(input_); }

  // Shows "name:<tab>text" at the end of the view.
  void showLine(const std::string& name, const std::string& text);
  // Called for every line the view shows.
  std::function<void(const std::string& name, const std::string& text)> onLine;

 private:
  std::optional<platform::LRESULT> handleInput(platform::UINT message, platform::WPARAM wParam);
  std::optional<platform::LRESULT> handleView(platform::UINT message, platform::WPARAM wParam,
                                              platform::LPARAM lParam);
  std::string viewText() const;
  void takeTypedLine();

  platform::WindowSystem& windows_;
  std::string roomName_;
  std::string screenName_;
  std::function<double()> latency_;
  platform::HWND window_ = 0;
  platform::HWND view_ = 0;
  platform::HWND input_ = 0;
  std::unique_ptr<ClientListBox> people_;
  std::deque<std::string> viewLines_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantro::sim

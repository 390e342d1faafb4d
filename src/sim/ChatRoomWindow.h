// One chat room window of the simulated client: the room's text view, the input box, the people
// list, the row of icons and the status line, in the order the real client lays them out. A line
// typed into the input box is taken on Enter after the client's latency and said to the world;
// the view shows the lines the owner hands it. Double-clicking a person in the list chooses them;
// closing the window is left to the owner.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/ClientListBox.h"
#include "sim/ClientWorld.h"

namespace vantro::sim {

class ChatRoomWindow {
 public:
  // How many lines the view keeps; older ones scroll away as in the real client.
  static constexpr std::size_t kViewLines = 500;

  // `people`: the room's people in the world's order, by the names the world knows.
  ChatRoomWindow(platform::WindowSystem& windows, platform::AddressSpace& memory,
                 platform::HWND mdiClient, platform::DWORD processId, const std::string& roomName,
                 const std::vector<std::string>& people, ClientWorld& world,
                 const std::function<double()>& latency);
  ~ChatRoomWindow();
  ChatRoomWindow(const ChatRoomWindow&) = delete;
  ChatRoomWindow& operator=(const ChatRoomWindow&) = delete;

  const std::string& roomName() const { return roomName_; }
  platform::HWND window() const { return window_; }
  platform::HWND view() const { return view_; }
  platform::HWND input() const { return input_; }
  ClientListBox& people() { return *people_; }
  std::string inputText() const { return windows_.text(input_); }

  // Lists a person last / takes them off the list (the first entry of theirs).
  void addPerson(const std::string& name);
  void removePerson(const std::string& name);
  // Shows "name:<tab>text" at the end of the view, the name as the client shows it.
  void showLine(const std::string& name, const std::string& text);

  // Called for every line the view shows, with the name as shown.
  std::function<void(const std::string& name, const std::string& text)> onLine;
  // The person double-clicked in the people list (the entry selected), by the world's name.
  std::function<void(const std::string& name)> onPersonChosen;
  // Asked to close (WM_CLOSE): the owner may destroy this object in it; nothing of it is touched
  // afterwards.
  std::function<void()> onClose;

 private:
  std::optional<platform::LRESULT> handleWindow(platform::UINT message);
  std::optional<platform::LRESULT> handleInput(platform::UINT message, platform::WPARAM wParam);
  std::optional<platform::LRESULT> handleView(platform::UINT message, platform::WPARAM wParam,
                                              platform::LPARAM lParam);
  std::string viewText() const;
  void takeTypedLine();

  platform::WindowSystem& windows_;
  std::string roomName_;
  ClientWorld& world_;
  std::function<double()> latency_;
  platform::HWND window_ = 0;
  platform::HWND view_ = 0;
  platform::HWND input_ = 0;
  std::unique_ptr<ClientListBox> people_;
  std::vector<std::string> listed_;  // the people list's entries by the world's names
  std::deque<std::string> viewLines_;
  // Typed lines the client has yet to take; cancelled with the window.
  platform::OwnedWork work_;
};

}  // namespace vantro::sim

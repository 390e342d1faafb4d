// The simulated chat client: the client's windows (ClientWindowSet) over the scripted world
// (ScenarioWorld), or over another world given to it (a live network). The bot reaches it only
// through window services; the owner of the world (the scenario runner, the terminal front end,
// tests) sets the world up and moves it through this class. On a live network the IM client runs
// beside it, signed on under the same screen name: messages to the user show in its message
// windows, and what it sends goes out over the network.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/ChatRoomWindow.h"
#include "sim/ClientWindowSet.h"
#include "sim/ScenarioWorld.h"
#include "sim/SimImClient.h"

namespace vantro::sim {

class SimClient {
 public:
  static constexpr const char* kRoomAddress = ClientWindowSet::kRoomAddress;
  static constexpr double kDefaultLatency = ClientWindowSet::kDefaultLatency;

  SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
            platform::Processes& processes);
  // The windows show `network` instead; what sets up or moves the scripted world then shows
  // nothing.
  SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
            platform::Processes& processes, std::unique_ptr<ClientWorld> network);
  ~SimClient();
  SimClient(const SimClient&) = delete;
  SimClient& operator=(const SimClient&) = delete;

  // --- the world, before start() ---
  // The signed-on screen name; "" for nobody.
  void setScreenName(std::string screenName) { world_.setScreenName(std::move(screenName)); }
  // The first room added (here or by addMember) is the one the user sits in.
  void addRoom(const std::string& room) { world_.addRoom(room); }
  void addMember(const std::string& name, const std::string& room) { world_.addMember(name, room); }
  void setRefusals(const std::string& room, int attempts) { world_.setRefusals(room, attempts); }
  // How long the world takes to answer a wish to enter a room.
  void setEnterDelay(double seconds) { world_.setEnterDelay(seconds); }
  void setIgnored(const std::string& name, bool ignored) {
    shown().setIgnored(name, ignored);
    if (onPeopleChanged) onPeopleChanged();
  }
  // How long the client takes to take a line typed into a room.
  void setLatency(double seconds) { windows_.setLatency(seconds); }

  // Shows the client's windows; when someone is signed on, the welcome window and the first room
  // ("Lobby" when none was added).
  void start();

  // --- what happens in the world ---
  void memberSays(const std::string& name, const std::string& text) {
    world_.memberSays(name, text);
  }
  void memberJoins(const std::string& name) { world_.memberJoins(name); }
  void memberLeaves(const std::string& name) { world_.memberLeaves(name); }
  // The user is moved into a room at once.
  void enterRoom(const std::string& room) { world_.moveUserTo(room); }
  void startTransfer(TransferKind kind, const std::string& file) {
    world_.startTransfer(kind, file);
  }
  void setTransferPercent(TransferKind kind, int percent) {
    world_.setTransferPercent(kind, percent);
  }
  void setTransferTime(TransferKind kind, const std::string& timeLine) {
    world_.setTransferTime(kind, timeLine);
  }
  void endTransfer(TransferKind kind) { world_.endTransfer(kind); }

  // --- the person at the keyboard ---
  void userTypes(const std::string& text) { windows_.userTypes(text); }
  void userSends(const std::string& text) { windows_.userSends(text); }
  void userGoesToKeyword(const std::string& text) { windows_.userGoesToKeyword(text); }
  void userDismissesDialog() { windows_.userDismissesDialog(); }
  void userClosesRoom() { windows_.userClosesRoom(); }

  // --- observing ---
  // Every line shown in the room the user sits in.
  std::function<void(const std::string& room, const std::string& name, const std::string& text)>
      onRoomLine;
  // Things a person would notice besides room lines: `keyword "..."`, `dialog "..."`, ...
  std::function<void(const std::string& event)> onEvent;
  // The people of the user's room changed: someone came, left or was ignored, or the user moved.
  std::function<void()> onPeopleChanged;
  // A line the user sent did not go out, and is not shown.
  std::function<void(const std::string& room, const std::string& text)> onLineNotSent;

  // How the user stands on the network, when that is news (ClientWorld::standing).
  std::string standing() const { return shown().standing(); }

  std::string screenName() const { return shown().screenName(); }
  std::string startingRoom() const { return world_.startingRoom(); }
  // The room whose window is open; "" for none.
  std::string currentRoom() { return room() ? room()->roomName() : std::string(); }
  std::vector<std::string> peopleIn(const std::string& room) const {
    return shown().peopleIn(room);
  }
  bool isIgnored(const std::string& name) const { return shown().isIgnored(name); }
  platform::DWORD processId() const { return windows_.processId(); }
  platform::HWND frame() const { return windows_.frame(); }
  platform::HWND mdiClient() const { return windows_.mdiClient(); }
  platform::HWND keywordBox() { return windows_.keywordBox(); }
  platform::HWND welcomeWindow() const { return windows_.welcomeWindow(); }
  ChatRoomWindow* room() { return windows_.room(); }
  platform::HWND uploadWindow() const { return windows_.uploadWindow(); }
  platform::HWND downloadWindow() const { return windows_.downloadWindow(); }

  ScenarioWorld& world() { return world_; }
  // The world the windows show.
  ClientWorld& shown() { return network_ ? *network_ : static_cast<ClientWorld&>(world_); }
  const ClientWorld& shown() const {
    return network_ ? *network_ : static_cast<const ClientWorld&>(world_);
  }
  ClientWindowSet& windows() { return windows_; }
  // The IM client over the network; nullptr over the scripted world (whose owner runs its own).
  SimImClient* imClient() { return imClient_.get(); }

 private:
  void forwardWindows();
  void connectImClient();

  ScenarioWorld world_;
  std::unique_ptr<ClientWorld> network_;
  ClientWindowSet windows_;
  std::unique_ptr<SimImClient> imClient_;
};

}  // namespace vantro::sim

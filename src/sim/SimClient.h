// The simulated chat client: the windows a real client shows (main frame, MDI client, toolbar with
// its keyword box, welcome window, chat rooms, message dialogs) on the platform's window services,
// and the world behind them (who is signed on, the rooms and their people). The bot reaches it only
// through window services; the owner of the world (scenario runner, front ends) drives it through
// this class.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/ChatRoomWindow.h"

namespace vantro::sim {

class SimClient {
 public:
  // The address the client turns into "leave this room and enter that one".
  static constexpr const char* kRoomAddress = "aol://2719:2-2-";
  static constexpr double kDefaultLatency = 0.05;

  SimClient(platform::EventLoop& loop, platform::WindowSystem& windows,
            platform::Processes& processes);
  ~SimClient();
  SimClient(const SimClient&) = delete;
  SimClient& operator=(const SimClient&) = delete;

  // --- the world, before start() ---
  // The signed-on screen name; "" for nobody.
  void setScreenName(std::string screenName) { screenName_ = std::move(screenName); }
  // The first room added is the one the user sits in.
  void addRoom(const std::string& room);
  void addMember(const std::string& name, const std::string& room);
  void setRefusals(const std::string& room, int attempts);
  void setLatency(double seconds) { latency_ = seconds; }

  // Shows the client's windows; when someone is signed on, the welcome window and the first room
  // ("Lobby" when none was added).
  void start();

  // --- what happens in the world ---
  void memberSays(const std::string& name, const std::string& text);
  void memberJoins(const std::string& name);
  void memberLeaves(const std::string& name);
  // The user types into the room's input box (and presses Enter).
  void userTypes(const std::string& text);
  void userSends(const std::string& text);
  // The user types a keyword or address into the toolbar's keyword box and presses Enter.
  void userGoesToKeyword(const std::string& text);
  // The user presses OK on the client's message dialog, when one is open.
  void userDismissesDialog();
  void enterRoom(const std::string& room);

  // --- observing ---
  // Every line shown in the room the user sits in.
  std::function<void(const std::string& room, const std::string& name, const std::string& text)>
      onRoomLine;
  // Things a person would notice besides room lines: `keyword "..."`, `dialog "..."`, ...
  std::function<void(const std::string& event)> onEvent;

  const std::string& screenName() const { return screenName_; }
  // The room the user sits in at start: the first room added, else "Lobby".
  std::string startingRoom() const;
  std::string currentRoom() const;
  std::vector<std::string> peopleIn(const std::string& room) const;
  platform::DWORD processId() const { return processId_; }
  platform::HWND frame() const { return frame_; }
  platform::HWND mdiClient() const { return mdiClient_; }
  platform::HWND keywordBox() const { return keywordBox_; }
  platform::HWND welcomeWindow() const { return welcome_; }
  ChatRoomWindow* room() { return room_.get(); }

 private:
  struct Room {
    std::vector<std::string> people;
    int refusals = 0;
  };

  Room& roomNamed(const std::string& room);
  std::optional<platform::LRESULT> handleKeywordBox(platform::UINT message,
                                                    platform::WPARAM wParam);
  void goToKeyword(const std::string& keyword);
  void showRefusal();
  void openRoomWindow(const std::string& room);
  void event(const std::string& text);

  platform::EventLoop& loop_;
  platform::WindowSystem& windows_;
  platform::Processes& processes_;
  platform::DWORD processId_ = 0;
  std::string screenName_;
  double latency_ = kDefaultLatency;
  std::map<std::string, Room> rooms_;
  std::string firstRoom_;

  platform::HWND frame_ = 0;
  platform::HWND mdiClient_ = 0;
  platform::HWND keywordBox_ = 0;
  platform::HWND welcome_ = 0;
  std::unique_ptr<ChatRoomWindow> room_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantro::sim

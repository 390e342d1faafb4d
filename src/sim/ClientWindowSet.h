// The simulated client's windows, driven by a world (ClientWorld): the main frame with its
// toolbar and keyword box, the welcome window, the room the user is in, member windows, the
// message dialog and the upload and download windows. What they show comes from the world, and what
// the user does through them (enter a room, say a line, ignore a person) is told to the world; what
// happens in the world comes back as WorldListener calls. A bot sees only the windows, whatever
// world is behind them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/AccountWindows.h"
#include "sim/ChatRoomWindow.h"
#include "sim/ClientFrame.h"
#include "sim/ClientWorld.h"
#include "sim/MemberWindow.h"
#include "sim/TransferWindow.h"
#include "sim/WelcomeWindow.h"

namespace vantro::sim {

class ClientWindowSet : private WorldListener {
 public:
  // The address the client turns into "enter this private room".
  static constexpr const char* kRoomAddress = "aol://2719:2-2-";
  static constexpr const char* kRoomFullText = "The room you requested is full.";
  static constexpr double kDefaultLatency = 0.05;

  ClientWindowSet(platform::WindowSystem& windows, platform::Processes& processes,
                  ClientWorld& world);
  ~ClientWindowSet();
  ClientWindowSet(const ClientWindowSet&) = delete;
  ClientWindowSet& operator=(const ClientWindowSet&) = delete;

  // How long the client takes to take a line typed into a room.
  void setLatency(double seconds) { latency_ = seconds; }

  // Shows the main window and signs on: when someone is signed on, the welcome window and the
  // room the world puts the user in.
  void start();

  // --- the person at the keyboard ---
  // Types into the room's input box (and presses Enter).
  void userTypes(const std::string& text);
  void userSends(const std::string& text);
  // Types into the keyword box and presses Enter.
  void userGoesToKeyword(const std::string& text);
  // Presses OK on the message dialog, when one is open.
  void userDismissesDialog();
  // The person closes the chat room window: they leave the room and sit in none.
  void userClosesRoom();

  // --- observing ---
  // Every line shown in the user's room (ignored people's lines are not shown).
  std::function<void(const std::string& room, const std::string& name, const std::string& text)>
      onRoomLine;
  // What a person would notice besides room lines: `keyword "..."`, `dialog "..."`, ...
  std::function<void(const std::string& event)> onEvent;
  // The people of the user's room changed: someone came, left or was ignored, or the user moved.
  std::function<void()> onPeopleChanged;
  // A line the user sent did not go out, and is not shown (WorldListener::lineNotSent).
  std::function<void(const std::string& room, const std::string& text)> onLineNotSent;

  platform::DWORD processId() const { return processId_; }
  platform::HWND frame() const { return frame_ ? frame_->window() : 0; }
  platform::HWND mdiClient() const { return frame_ ? frame_->mdiClient() : 0; }
  // nullptr before start.
  ClientToolbar* toolbar() { return frame_ ? &frame_->toolbar() : nullptr; }
  platform::HWND keywordBox() { return frame_ ? frame_->toolbar().keywordBox().window() : 0; }
  platform::HWND welcomeWindow() const { return welcome_ ? welcome_->window() : 0; }
  // The room window, nullptr when the user is in no room.
  ChatRoomWindow* room() { return room_.get(); }
  // The open member window of a person (by the world's name), nullptr when none is open.
  MemberWindow* memberWindow(const std::string& person);
  // The transfer windows; 0 while no transfer of that kind runs.
  platform::HWND uploadWindow() const { return upload_ ? upload_->window() : 0; }
  platform::HWND downloadWindow() const { return download_ ? download_->window() : 0; }

 private:
  // --- WorldListener ---
  void lineSaid(const std::string& room, const std::string& name, const std::string& text) override;
  void personJoined(const std::string& room, const std::string& name) override;
  void personLeft(const std::string& room, const std::string& name) override;
  void userEntered(const std::string& room) override;
  void roomRefused(const std::string& room) override;
  void transferChanged(TransferKind kind) override;
  void lineNotSent(const std::string& room, const std::string& text) override;

  bool showing(const std::string& room) const { return room_ && room_->roomName() == room; }
  void openRoomWindow(const std::string& room);
  void roomWindowClosed();
  void openMemberWindow(const std::string& person);
  void memberWindowClosed(MemberWindow& window);
  void showUpload(const std::optional<Transfer>& transfer);
  void showDownload(const std::optional<Transfer>& transfer);
  void goToKeyword(const std::string& keyword);
  void event(const std::string& text);
  void peopleChanged();

  platform::WindowSystem& windows_;
  platform::Processes& processes_;
  ClientWorld& world_;
  platform::DWORD processId_ = 0;
  double latency_ = kDefaultLatency;

  std::unique_ptr<ClientFrame> frame_;
  std::unique_ptr<WelcomeWindow> welcome_;
  std::unique_ptr<ChatRoomWindow> room_;
  std::vector<std::unique_ptr<MemberWindow>> memberWindows_;
  std::unique_ptr<TransferWindow> upload_;
  std::unique_ptr<TransferWindow> download_;
  std::unique_ptr<AccountWindows> account_;
};

}  // namespace vantro::sim

// The simulated IM client: a program whose file lives at one registered location (or nowhere),
// started through the program-starter seam like any program. Once started it shows its sign-on
// dialog; a sign-on with its account's screen name (blanks and case not counted) and password
// shows the buddy list, from which new instant message windows open. Each window takes a settable
// delay to show, or never shows when the client is stuck. Every message it sends, and every
// window it opens, is told as an event; a password never is.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/Processes.h"
#include "platform/ProgramStarter.h"
#include "platform/WindowSystem.h"
#include "sim/ImBuddyListWindow.h"
#include "sim/ImMessageWindow.h"
#include "sim/ImSignOnDialog.h"

namespace vantro::sim {

class SimImClient : public platform::ProgramStarter {
 public:
  static constexpr double kDefaultWindowDelay = 0.2;
  static constexpr const char* kDefaultScreenName = "Me";

  SimImClient(platform::EventLoop& loop, platform::WindowSystem& windows,
              platform::Processes& processes);
  ~SimImClient() override;
  SimImClient(const SimImClient&) = delete;
  SimImClient& operator=(const SimImClient&) = delete;

  // --- setting up ---
  // The program's file; nullopt: it is nowhere.
  void setLocation(std::optional<std::string> path) { location_ = std::move(path); }
  // The account it signs on with.
  void setAccount(std::string screenName, std::string password);
  void setWindowDelay(double seconds) { windowDelay_ = seconds; }
  // Once started, no window of the client ever shows.
  void setStuck(bool stuck) { stuck_ = stuck; }
  // Running and signed on already: the buddy list shows at once.
  void startSignedOn();

  // --- what happens on the network ---
  // `person` sends the user a message: it shows in their message window, opened when needed.
  void messageFrom(const std::string& person, const std::string& text);

  // --- ProgramStarter ---
  bool isFile(const std::string& path) override;
  bool start(const std::vector<std::string>& argv) override;

  // --- observing ---
  std::function<void(const std::string& event)> onEvent;
  // Carries each message sent to the person (a live network); the scripted world only records.
  std::function<void(const std::string& to, const std::string& text)> onSent;
  struct SentMessage {
    std::string to;
    std::string text;
  };
  const std::vector<SentMessage>& sent() const { return sent_; }
  bool running() const { return running_; }
  platform::HWND signOnDialog() const { return signOn_ ? signOn_->window() : 0; }
  platform::HWND buddyList() const { return buddyList_ ? buddyList_->window() : 0; }
  std::size_t messageWindowCount() const { return messageWindows_.size(); }

 private:
  // Runs `show` once the window delay has passed, unless the client is stuck or gone.
  void later(std::function<void()> show);
  void showSignOn();
  void signOn(const std::string& screenName, const std::string& password);
  void showBuddyList();
  ImMessageWindow& openMessageWindow(const std::string& person);
  void event(const std::string& text);

  platform::WindowSystem& windows_;
  platform::Processes& processes_;
  platform::DWORD processId_ = 0;
  std::optional<std::string> location_;
  std::string screenName_ = kDefaultScreenName;
  std::string password_;
  double windowDelay_ = kDefaultWindowDelay;
  bool stuck_ = false;
  bool running_ = false;

  std::unique_ptr<ImSignOnDialog> signOn_;
  std::unique_ptr<ImBuddyListWindow> buddyList_;
  std::vector<std::unique_ptr<ImMessageWindow>> messageWindows_;
  std::vector<SentMessage> sent_;
  // Windows still to show and sign-ons still to answer; cancelled with the client.
  platform::OwnedWork work_;
};

}  // namespace vantro::sim

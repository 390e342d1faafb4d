// The client's account and member windows, over the world's AccountWorld: the mail menu (toolbar
// icon 3) and the mailbox; the members menu (toolbar icon 10) with the member profile lookup; the
// member directory and its results; the locate window; the buddy lists with Edit List and Privacy
// Preferences; Send Instant Message. Each opens a moment after it is asked for, as the client
// fetches it; what the user does through them is told to the world and as events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"
#include "sim/BuddyListWindow.h"
#include "sim/ClientToolbar.h"
#include "sim/ClientWorld.h"
#include "sim/DirectoryResultsWindow.h"
#include "sim/EditListWindow.h"
#include "sim/InstantMessageWindow.h"
#include "sim/LocateWindow.h"
#include "sim/MailboxWindow.h"
#include "sim/MemberDirectoryWindow.h"
#include "sim/MemberProfileWindow.h"
#include "sim/PrivacyWindow.h"
#include "sim/ProfileLookupWindow.h"

namespace vantro::sim {

class AccountWindows {
 public:
  // How long the client takes to bring up a window or an answer it was asked for.
  static constexpr double kAnswerDelay = 0.2;
  static constexpr int kMailIcon = 3;
  static constexpr int kMembersIcon = 10;
  static constexpr const char* kDirectoryAddress = "aol://4950:0000010000|all:";
  static constexpr const char* kLocateAddress = "aol://3548:";
  static constexpr const char* kInstantMessageAddress = "aol://9293:";
  static constexpr const char* kBuddyListKeyword = "buddylist";

  AccountWindows(platform::WindowSystem& windows, platform::Processes& processes,
                 platform::DWORD processId, ClientWorld& world,
                 std::function<void(const std::string&)> event);
  AccountWindows(const AccountWindows&) = delete;
  AccountWindows& operator=(const AccountWindows&) = delete;

  // Puts the menus on the toolbar; windows open in `mdiClient` from then on.
  void start(platform::HWND mdiClient, ClientToolbar& toolbar);
  // Acts on a keyword or address these windows answer; false when it is none of theirs.
  bool goToKeyword(const std::string& keyword);

 private:
  template <typename Window>
  void opened(std::unique_ptr<Window>& slot, std::unique_ptr<Window> window);
  void later(std::function<void()> task);
  void dialog(const std::string& text);
  void event(const std::string& text);

  void openMailbox();
  void openProfileLookup();
  void lookUpProfile(const std::string& name);
  void searchDirectory(const std::string& query);
  void locate(const std::string& name);
  void openBuddyLists();
  void openEditList();
  void openPrivacy();
  void openInstantMessage(const std::string& to);
  void sendInstantMessage(InstantMessageWindow& window, const std::string& text);

  platform::WindowSystem& windows_;
  platform::Processes& processes_;
  platform::DWORD processId_;
  ClientWorld& world_;
  std::function<void(const std::string&)> event_;
  platform::HWND mdiClient_ = 0;

  std::unique_ptr<MailboxWindow> mailbox_;
  std::unique_ptr<ProfileLookupWindow> profileLookup_;
  std::unique_ptr<MemberProfileWindow> profile_;
  std::unique_ptr<MemberDirectoryWindow> directory_;
  std::unique_ptr<DirectoryResultsWindow> results_;
  std::unique_ptr<LocateWindow> locate_;
  std::unique_ptr<BuddyListWindow> buddyLists_;
  std::unique_ptr<EditListWindow> editList_;
  std::unique_ptr<PrivacyWindow> privacy_;
  std::vector<std::unique_ptr<InstantMessageWindow>> instantMessages_;
  // Windows still to open and answers still to come; cancelled with these windows.
  platform::OwnedWork work_;
};

}  // namespace vantro::sim

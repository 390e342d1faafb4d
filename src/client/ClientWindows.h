// The chat client's window model and the primitives built on it, in one place: finding the
// client's windows by class and caption, reading what they show (texts, the people of a room out
// of the client's memory), and driving them as a person would (the keyword box, toolbar menus,
// dialogs, the room's input box, a member's ignore switch). It speaks to the client only through
// the platform's window services and process memory, keeps no handle between calls, and every
// wait it makes is bounded (ClientBounds) and keeps the event loop running.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/ClientBounds.h"
#include "platform/Controls.h"
#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"

namespace vantro::client {

// Where working a member's ignore switch is to leave the member: ignored (x, auto-ignore) or
// heard again (unx).
enum class IgnoreSwitch { Ignore, LetGo };

// The chat room's people list as one look saw it: the list, its entries in the client's order
// (the user among them) and the user's screen name. Two equal looks saw the same people.
struct RoomPeopleLook {
  platform::HWND list = 0;
  std::vector<std::string> entries;
  std::string ownName;

  bool operator==(const RoomPeopleLook&) const = default;
};

class ClientWindows {
 public:
  ClientWindows(platform::EventLoop& loop, platform::WindowSystem& windows,
                platform::Processes& processes);
  ClientWindows(const ClientWindows&) = delete;
  ClientWindows& operator=(const ClientWindows&) = delete;

  void setBounds(const ClientBounds& bounds) { bounds_ = bounds; }
  const ClientBounds& bounds() const { return bounds_; }

  // Told every line this program types into the room's input box and enters.
  std::function<void(const std::string& text)> onLineTyped;
  // Told what the input box held when SendChatRaw typed over it (only when it held something),
  // so that whoever keeps the user's unsent text can put it back.
  std::function<void(const std::string& displaced)> onTextDisplaced;

  // --- texts and children (no events run) ---
  // The text of a control: its length asked first, then exactly that many characters.
  std::string ControlText(platform::HWND window);
  std::string WindowCaption(platform::HWND window) { return ControlText(window); }
  // Child number `number` (counted from 1) of class `className`; 0 when there is none.
  platform::HWND childNumber(platform::HWND parent, const char* className, int number) const;

  // --- finders (0 when not found) ---
  platform::HWND FindAolFrame() const;
  platform::HWND FindAolMdiClient() const;
  // The chat room: a child window with the room's text, its people, five icons and a status
  // line. Events run between candidates.
  platform::HWND FindChatRoom();
  // The same lookup without running events, for code that must not be overtaken.
  platform::HWND chatRoomNow() const;
  platform::HWND FindRoomWindow();
  platform::HWND FindWelcomeWindow();
  platform::HWND FindBuddyListWindow();
  platform::HWND FindMailboxWindow() const;
  // The first top-level transfer window, whatever it transfers.
  platform::HWND FindTransferWindow() const;
  // The transfer window when it is uploading. Events run before it is looked at.
  platform::HWND FindUploadWindow();
  platform::HWND FindDownloadWindow();
  platform::HWND FindAolDialog() const;
  // The toolbar that holds the icons and the keyword box.
  platform::HWND FindToolbar() const;
  // The first child window of the MDI client whose caption is `caption`; 0 when none.
  platform::HWND FindClientChild(const char* caption) const;

  // --- readers ---
  // The signed-on screen name from the welcome window's caption; "" when nobody is signed on.
  std::string OwnScreenName();
  // The room's caption, or "Not in a room".
  std::string CurrentRoomName();
  // Entry `index` of a client list box, read from the client's memory; "" when it cannot be.
  std::string ReadClientListItem(platform::HWND listBox, int index);
  // Appends the people of the chat room, in the client's order, the user left out.
  void CopyRoomMembers(platform::ListBox& target);
  // The room's people as they stand now, read with the client's process opened once and no
  // events run, so nothing changes them half-way; into `look`, whose storage is reused.
  void lookAtRoomPeople(RoomPeopleLook& look);
  int RoomMemberCount();
  // The entries on tab 1 (new), 2 (old) or 3 (sent mail) of the open mailbox; 0 without one.
  int MailboxCount(int tab);
  // Returns once the list's entry count stayed the same over two seconds; false when it was
  // still changing when the window bound ran out.
  bool WaitListSettled(platform::HWND listBox);

  // --- actions ---
  // Types a keyword or address into the toolbar's keyword box and presses Enter; does not wait.
  void GotoKeyword(const std::string& text);
  // Opens the menu of toolbar icon `icon` and picks the entry with the underlined `letter`;
  // false when the menu did not show within the window bound.
  bool ClickToolbarMenu(int icon, char letter);
  // Asks a window to close; returns once it has handled the request.
  void CloseClientWindow(platform::HWND window);
  // Hides, shows, minimises or restores a window (SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE).
  void ShowClientWindow(platform::HWND window, int command);
  // Presses away the client's message dialog if one is open now; does not wait for one.
  void DismissAolDialog();
  // Types a line into the room's input box and presses Enter, without clearing or waiting; what
  // the box held is handed to onTextDisplaced, to be put back once the client has taken the line.
  void SendChatRaw(const std::string& text);
  // Works the ignore switch of the first person in the room's list whose screen name holds
  // `name` (without regard to case), never the user, so that the person ends up as `wanted`.
  void IgnoreMember(const std::string& name, IgnoreSwitch wanted);
  // Opens the member window of entry `index` of the room's people list and works its switch
  // towards `wanted`; a person already so is left as he is.
  void IgnoreMemberAt(int index, IgnoreSwitch wanted);

  // --- waiting ---
  // Lets the pending events run once.
  void pumpEvents() { loop_.pumpEvents(); }
  // The one bounded wait for the client: runs events until `condition` holds or the window bound
  // has passed; whether it held.
  bool waitForWindow(const std::function<bool()>& condition);

 private:
  // Walks the MDI client's child windows in order, running events before each test and looking
  // the MDI client up again for each next candidate; the first that passes, or 0.
  platform::HWND walkChildren(const std::function<bool(platform::HWND)>& test);
  bool isChatRoom(platform::HWND candidate) const;
  platform::HWND roomPeopleList(platform::HWND room) const;
  void press(platform::HWND window, platform::WPARAM key);
  void click(platform::HWND window);

  platform::EventLoop& loop_;
  platform::WindowSystem& windows_;
  platform::Processes& processes_;
  ClientBounds bounds_;
};

}  // namespace vantro::client

#include "client/ClientWindows.h"

#include <algorithm>

#include "client/ClientClasses.h"
#include "client/ClientListReader.h"
#include "platform/CaseFolding.h"

namespace vantro::client {

using namespace platform;

namespace {

// WaitListSettled compares the count over this long.
constexpr double kListSettleSeconds = 2.0;

}  // namespace

ClientWindows::ClientWindows(EventLoop& loop, WindowSystem& windows, Processes& processes)
    : loop_(loop), windows_(windows), processes_(processes) {}

// --- texts and children ---

std::string ClientWindows::ControlText(HWND window) {
  // The reported length leaves out the closing zero, while WM_GETTEXT counts it in the buffer
  // size. For "Hello" the length is 5, the buffer holds 6, and the string is cut back to 5.
  const auto length = windows_.SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  // A negative answer has to stop here, since the cast below would turn it into a huge size.
  if (length <= 0) return {};
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  const auto copied = windows_.SendMessageA(window, WM_GETTEXT, buffer.size(),
                                            reinterpret_cast<LPARAM>(buffer.data()));
  // The text can change between the two messages, so the count copied is held between 0 and the
  // length: with a length of 5 and 3 copied, 3 characters remain.
  buffer.resize(static_cast<std::size_t>(std::max<LRESULT>(0, std::min(copied, length))));
  return buffer;
}

HWND ClientWindows::childNumber(HWND parent, const char* className, int number) const {
  // To the window system a parent of 0 means the desktop, so without this check the search would
  // go through top-level windows.
  if (parent == 0) return 0;
  HWND child = 0;
  // Each child found is where the next search starts, so number 2 takes two searches. A number of
  // 0 or less takes none and gives 0.
  for (int i = 0; i < number; ++i) {
    child = windows_.FindWindowExA(parent, child, className, nullptr);
    if (child == 0) return 0;
  }
  return child;
}

// --- finders ---

HWND ClientWindows::FindAolFrame() const {
  return windows_.FindWindowA(kFrameClass, nullptr);
}

HWND ClientWindows::FindAolMdiClient() const {
  const HWND frame = FindAolFrame();
  return frame == 0 ? 0 : windows_.FindWindowExA(frame, 0, kMdiClientClass, nullptr);
}

// All four tests must pass. The icon test asks only whether icon number kChatRoomIcons exists, so
// a window with more icons passes too.
bool ClientWindows::isChatRoom(HWND candidate) const {
  if (windows_.FindWindowExA(candidate, 0, kRichTextClass, nullptr) == 0) return false;
  if (windows_.FindWindowExA(candidate, 0, kListboxClass, nullptr) == 0) return false;
  if (childNumber(candidate, kIconClass, kChatRoomIcons) == 0) return false;
  return windows_.FindWindowExA(candidate, 0, kStaticClass, nullptr) != 0;
}

// A match is returned before any more events run, so the handle is as fresh as its test. Only a
// rejected candidate is followed by events.
HWND ClientWindows::FindChatRoom() {
  const HWND mdi = FindAolMdiClient();
  if (mdi == 0) return 0;
  for (HWND child = windows_.FindWindowExA(mdi, 0, kChildClass, nullptr); child != 0;
       child = windows_.FindWindowExA(mdi, child, kChildClass, nullptr)) {
    if (isChatRoom(child)) return child;
    pumpEvents();
  }
  return 0;
}

// Uses the same order and the same test as FindChatRoom, so both pick the same window as long as
// nothing changes. No event may run in here.
HWND ClientWindows::chatRoomNow() const {
  const HWND mdi = FindAolMdiClient();
  if (mdi == 0) return 0;
  for (HWND child = windows_.FindWindowExA(mdi, 0, kChildClass, nullptr); child != 0;
       child = windows_.FindWindowExA(mdi, child, kChildClass, nullptr)) {
    if (isChatRoom(child)) return child;
  }
  return 0;
}

// Events run before the test, not after it, so the window returned has just passed in its present
// state.
HWND ClientWindows::walkChildren(const std::function<bool(HWND)>& test) {
  HWND candidate = windows_.FindWindowExA(FindAolMdiClient(), 0, kChildClass, nullptr);
  while (candidate != 0) {
    pumpEvents();
    if (test(candidate)) return candidate;
    candidate = windows_.FindWindowExA(FindAolMdiClient(), candidate, kChildClass, nullptr);
  }
  return 0;
}

// A looser test than isChatRoom: two rich text children and a list box are enough, whatever the
// icons and status line.
HWND ClientWindows::FindRoomWindow() {
  return walkChildren([this](HWND candidate) {
    return childNumber(candidate, kRichTextClass, 2) != 0 &&
           windows_.FindWindowExA(candidate, 0, kListboxClass, nullptr) != 0;
  });
}

// The word may stand anywhere in the caption here, while OwnScreenName wants its prefix at the
// very start.
HWND ClientWindows::FindWelcomeWindow() {
  return walkChildren([this](HWND candidate) {
    return WindowCaption(candidate).find("Welcome,") != std::string::npos;
  });
}

HWND ClientWindows::FindBuddyListWindow() {
  return walkChildren([this](HWND candidate) {
    return WindowCaption(candidate).find(kBuddyListsCaption) != std::string::npos;
  });
}

// A tab control alone is not enough: it must hold at least one tab page, otherwise the walk goes
// on to the next child.
HWND ClientWindows::FindMailboxWindow() const {
  const HWND mdi = FindAolMdiClient();
  for (HWND child = windows_.FindWindowExA(mdi, 0, kChildClass, nullptr); child != 0;
       child = windows_.FindWindowExA(mdi, child, kChildClass, nullptr)) {
    const HWND tabs = windows_.FindWindowExA(child, 0, kTabControlClass, nullptr);
    if (tabs != 0 && windows_.FindWindowExA(tabs, 0, kTabPageClass, nullptr) != 0) return child;
  }
  return 0;
}

HWND ClientWindows::FindTransferWindow() const {
  return windows_.FindWindowA(kModalClass, nullptr);
}

HWND ClientWindows::FindUploadWindow() {
  const HWND transfer = FindTransferWindow();
  pumpEvents();
  if (transfer == 0 || windows_.FindWindowExA(transfer, 0, kGaugeClass, nullptr) == 0) return 0;
  const HWND fileLine = windows_.FindWindowExA(transfer, 0, kStaticClass, nullptr);
  // The blank before the word counts, as does case: "Now Uploading" matches, a line that begins
  // with "Upload" does not.
  return ControlText(fileLine).find(" Upload") != std::string::npos ? transfer : 0;
}

// Unlike an upload, which is looked for in a top-level window, a download is looked for among the
// MDI client's children, and its word may begin the line.
HWND ClientWindows::FindDownloadWindow() {
  return walkChildren([this](HWND candidate) {
    if (windows_.FindWindowExA(candidate, 0, kGaugeClass, nullptr) == 0) return false;
    const HWND fileLine = windows_.FindWindowExA(candidate, 0, kStaticClass, nullptr);
    return fileLine != 0 && ControlText(fileLine).find("Download") != std::string::npos;
  });
}

HWND ClientWindows::FindAolDialog() const {
  return windows_.FindWindowA(kDialogClass, kDialogCaption);
}

HWND ClientWindows::FindToolbar() const {
  const HWND toolbarFrame = windows_.FindWindowExA(FindAolFrame(), 0, kToolbarFrameClass, nullptr);
  return toolbarFrame == 0 ? 0 : windows_.FindWindowExA(toolbarFrame, 0, kToolbarClass, nullptr);
}

HWND ClientWindows::FindClientChild(const char* caption) const {
  const HWND mdi = FindAolMdiClient();
  return mdi == 0 ? 0 : windows_.FindWindowExA(mdi, 0, kChildClass, caption);
}

// --- readers ---

std::string ClientWindows::OwnScreenName() {
  const std::string_view welcome = kWelcomeCaption;
  const HWND mdi = FindAolMdiClient();
  if (mdi == 0) return {};
  for (HWND child = windows_.FindWindowExA(mdi, 0, kChildClass, nullptr); child != 0;
       child = windows_.FindWindowExA(mdi, child, kChildClass, nullptr)) {
    // The first caption with the prefix decides the answer, even when no name follows it.
    const std::string caption = WindowCaption(child);
    if (!caption.starts_with(welcome)) continue;
    // Without a "!" the name runs to the end of the caption.
    const std::size_t bang = caption.find('!');
    const std::size_t end = bang == std::string::npos ? caption.size() : bang;
    // With a prefix of 9 characters and the "!" at position 12, the 3 characters from position 9
    // are the name. The comparison comes first because the unsigned subtraction would wrap if the
    // end lay before the prefix's end.
    return end > welcome.size() ? caption.substr(welcome.size(), end - welcome.size())
                                : std::string();
  }
  return {};
}

// An empty caption counts as no room, so a room found without a caption gives the same answer as
// none.
std::string ClientWindows::CurrentRoomName() {
  const std::string name = WindowCaption(FindRoomWindow());
  return name.empty() ? std::string(kNotInARoom) : name;
}

// Opens and closes the process around a single entry. Loops over a list hold one ClientProcess of
// their own instead.
std::string ClientWindows::ReadClientListItem(HWND listBox, int index) {
  ClientProcess process(windows_, processes_, listBox);
  return process.readEntry(listBox, index);
}

HWND ClientWindows::roomPeopleList(HWND room) const {
  return room == 0 ? 0 : windows_.FindWindowExA(room, 0, kListboxClass, nullptr);
}

void ClientWindows::CopyRoomMembers(ListBox& target) {
  const HWND list = roomPeopleList(FindChatRoom());
  if (list == 0) return;
  const auto count = windows_.SendMessageA(list, LB_GETCOUNT, 0, 0);
  ClientProcess process(windows_, processes_, list);
  // Without this check each read would fail and the target would fill up with empty names.
  if (!process.opened()) return;
  for (LRESULT index = 0; index < count; ++index) {
    const std::string name = process.readEntry(list, static_cast<int>(index));
    // The screen name is looked up again for each entry, as the client may have changed meanwhile.
    if (name != OwnScreenName()) target.AddItem(name);
  }
}

void ClientWindows::lookAtRoomPeople(RoomPeopleLook& look) {
  look.list = roomPeopleList(chatRoomNow());
  look.ownName = OwnScreenName();
  const auto count = look.list == 0 ? 0 : windows_.SendMessageA(look.list, LB_GETCOUNT, 0, 0);
  ClientProcess process(windows_, processes_, look.list);
  if (!process.opened()) {
    look.entries.clear();
    return;
  }
  look.entries.resize(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
  for (std::size_t index = 0; index < look.entries.size(); ++index) {
    look.entries[index] = process.readEntry(look.list, static_cast<int>(index));
  }
}

// Counts the user as well, so it can be one more than the names CopyRoomMembers adds.
int ClientWindows::RoomMemberCount() {
  const HWND list = roomPeopleList(FindChatRoom());
  return list == 0 ? 0 : static_cast<int>(windows_.SendMessageA(list, LB_GETCOUNT, 0, 0));
}

// Goes from mailbox to tab control, to page number `tab`, to the tree on it. The tree is asked
// with the list box message, and a missing page or tree counts as 0.
int ClientWindows::MailboxCount(int tab) {
  const HWND tabs = windows_.FindWindowExA(FindMailboxWindow(), 0, kTabControlClass, nullptr);
  const HWND page = childNumber(tabs, kTabPageClass, tab);
  const HWND tree = page == 0 ? 0 : windows_.FindWindowExA(page, 0, kTreeClass, nullptr);
  return tree == 0 ? 0 : static_cast<int>(windows_.SendMessageA(tree, LB_GETCOUNT, 0, 0));
}

// If the count goes from 10 to 14 in the first two seconds, 14 becomes the new baseline, and a
// second reading of 14 two seconds later returns true. The deadline is checked only after a
// mismatch, so at least one comparison is made and the last one may end past the bound.
bool ClientWindows::WaitListSettled(HWND listBox) {
  const double giveUpAt = loop_.now() + bounds_.windowSeconds;
  pumpEvents();
  LRESULT before = windows_.SendMessageA(listBox, LB_GETCOUNT, 0, 0);
  loop_.waitFor(kListSettleSeconds);
  for (;;) {
    if (windows_.SendMessageA(listBox, LB_GETCOUNT, 0, 0) == before) return true;
    if (loop_.now() >= giveUpAt) return false;
    pumpEvents();
    before = windows_.SendMessageA(listBox, LB_GETCOUNT, 0, 0);
    loop_.waitFor(kListSettleSeconds);
  }
}

// --- actions ---

void ClientWindows::GotoKeyword(const std::string& text) {
  const HWND combo = windows_.FindWindowExA(FindToolbar(), 0, kComboboxClass, nullptr);
  const HWND box = combo == 0 ? 0 : windows_.FindWindowExA(combo, 0, kEditClass, nullptr);
  if (box == 0) return;
  // Sent messages are handled one after the other, so the text is in place before the blank and
  // Enter arrive.
  windows_.SendMessageA(box, WM_SETTEXT, 0, textParam(text));
  windows_.SendMessageA(box, WM_CHAR, VK_SPACE, 0);
  windows_.SendMessageA(box, WM_CHAR, VK_RETURN, 0);
}

bool ClientWindows::ClickToolbarMenu(int icon, char letter) {
  const HWND button = childNumber(FindToolbar(), kIconClass, icon);
  if (button == 0) return false;
  // Posted, not sent: a sent click returns only once its handler does, which for a handler that
  // runs a menu can be as long as the menu stays open.
  windows_.PostMessageA(button, WM_LBUTTONDOWN, 0, 0);
  windows_.PostMessageA(button, WM_LBUTTONUP, 0, 0);
  HWND menu = 0;
  const bool shown = waitForWindow([&] {
    menu = windows_.FindWindowA(kPopupMenuClass, nullptr);
    // The menu must be visible as well as present, so a hidden popup window does not end the wait.
    return menu != 0 && windows_.IsWindowVisible(menu) != 0;
  });
  if (!shown) return false;
  // Going through unsigned char keeps a letter above 127 from being sign-extended: 0xE9 arrives as
  // 233.
  windows_.PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 0);
  return true;
}

void ClientWindows::CloseClientWindow(HWND window) {
  windows_.SendMessageA(window, WM_CLOSE, 0, 0);
}

void ClientWindows::ShowClientWindow(HWND window, int command) {
  windows_.ShowWindow(window, command);
}

// Dialog and button are looked up again after each pair of presses, so a second dialog that
// appears behind the first is pressed away in the same call.
void ClientWindows::DismissAolDialog() {
  auto okOf = [this](HWND dialog) {
    return dialog == 0 ? 0 : windows_.FindWindowExA(dialog, 0, kButtonClass, kOkCaption);
  };
  pumpEvents();
  HWND dialog = FindAolDialog();
  HWND ok = okOf(dialog);
  pumpEvents();
  if (dialog == 0) return;
  // A dialog that stays open (one without an OK button) is pressed at until the bound runs out;
  // each pass waits a moment, so the loop neither spins nor stands still in virtual time.
  const double giveUpAt = loop_.now() + bounds_.windowSeconds;
  while ((dialog != 0 || ok != 0) && loop_.now() < giveUpAt) {
    pumpEvents();
    press(ok, VK_SPACE);
    press(ok, VK_SPACE);
    dialog = FindAolDialog();
    ok = okOf(dialog);
    if (dialog != 0 || ok != 0) loop_.waitFor(Timer::kMinimumInterval);
  }
  pumpEvents();
}

void ClientWindows::SendChatRaw(const std::string& text) {
  const HWND input = childNumber(FindChatRoom(), kRichTextClass, 2);
  if (input == 0) return;
  const std::string displaced = ControlText(input);
  windows_.SendMessageA(input, WM_SETTEXT, 0, textParam(text));
  if (onLineTyped) onLineTyped(text);
  if (!displaced.empty() && onTextDisplaced) onTextDisplaced(displaced);
  windows_.SendMessageA(input, WM_CHAR, VK_RETURN, 0);
}

void ClientWindows::IgnoreMember(const std::string& name, IgnoreSwitch wanted) {
  const HWND list = roomPeopleList(FindChatRoom());
  if (list == 0) return;
  ClientProcess process(windows_, processes_, list);
  if (!process.opened()) return;
  const LowerCaseSearch search(name);
  const auto count = windows_.SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT index = 0; index < count; ++index) {
    const std::string entry = process.readEntry(list, static_cast<int>(index));
    if (search.foundIn(entry) && entry != OwnScreenName()) {
      IgnoreMemberAt(static_cast<int>(index), wanted);
      pumpEvents();
      return;
    }
  }
}

void ClientWindows::IgnoreMemberAt(int index, IgnoreSwitch wanted) {
  // With 5 people the indexes 0 to 4 pass. Without a room or with an empty list the count is 0, so
  // even index 0 is refused.
  if (index < 0 || index > RoomMemberCount() - 1) return;
  const HWND room = FindChatRoom();
  const HWND list = roomPeopleList(room);
  // The double click below carries no entry, only position 0, so the entry is selected first.
  windows_.SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  const std::string name = ReadClientListItem(list, index);
  windows_.SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
  HWND member = 0;
  HWND box = 0;
  // The member window is looked for beside the room, under the same parent, with the name just
  // read as its caption. The checkbox is awaited too, as a window can exist before its controls
  // do.
  const bool opened = waitForWindow([&] {
    const HWND mdi = windows_.GetParent(room);
    member = mdi == 0 ? 0 : windows_.FindWindowExA(mdi, 0, kChildClass, name.c_str());
    box = member == 0 ? 0 : windows_.FindWindowExA(member, 0, kCheckboxClass, nullptr);
    return member != 0 && box != 0;
  });
  if (!opened) return;
  // Before any click the switch reads the state the member is in. One already as wanted is left
  // alone: the loop below turns the switch over, and a second trigger line (or a second x) would
  // let go of the member the first one ignored.
  const bool ignored = windows_.SendMessageA(box, BM_GETCHECK, 0, 0) != 0;
  // True when the state has to change: not ignored and Ignore wanted, or ignored and LetGo wanted.
  if (ignored != (wanted == IgnoreSwitch::Ignore)) {
    // Worked until the switch reads as set, as the client confirms a click only when the next one
    // comes; bounded for a client that never confirms.
    for (int pass = 0; pass < bounds_.switchPasses; ++pass) {
      pumpEvents();
      // Read before the click, so the pass that finds the switch set still clicks once more. If it
      // reads 0 and then 1, two clicks are made; if it reads 1 at once, as when letting go, one
      // is.
      const LRESULT state = windows_.SendMessageA(box, BM_GETCHECK, 0, 0);
      click(box);
      pumpEvents();
      if (state != 0) break;
    }
  }
  // Reached even when no click was needed, so the member window opened above is closed either way.
  // Posting does not wait for the client.
  windows_.PostMessageA(member, WM_CLOSE, 0, 0);
}

// --- waiting ---

bool ClientWindows::waitForWindow(const std::function<bool()>& condition) {
  // The deadline is fixed when the call starts, so each wait gets the full bound, however long
  // earlier ones took.
  return loop_.waitUntil(loop_.now() + bounds_.windowSeconds, condition);
}

void ClientWindows::press(HWND window, WPARAM key) {
  windows_.SendMessageA(window, WM_KEYDOWN, key, 0);
  windows_.SendMessageA(window, WM_KEYUP, key, 0);
}

// Both halves are sent, so the window has handled the click on return, unlike the posted click in
// ClickToolbarMenu.
void ClientWindows::click(HWND window) {
  windows_.SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
  windows_.SendMessageA(window, WM_LBUTTONUP, 0, 0);
}

}  // namespace vantro::client

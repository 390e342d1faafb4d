/*
 * Exercises an in-process window tree that is used through functions named after the Windows API.
 * The fixture owns an event loop on a virtual clock and a window system bound to it; tests create
 * windows, then look them up, send messages or close them by handle. A sent message is handled
 * before the call returns, while a posted one waits until loop.pumpEvents() runs. Window handlers
 * and observers record what reaches them, which lets the tests check order as well as effect.
 */
#include "platform/WindowSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro::platform {
namespace {

class WindowSystemTest : public ::testing::Test {
 protected:
  EventLoop loop{ClockKind::Virtual};
  // Has to stay below loop: members are built in declaration order and destroyed in reverse, and
  // this one is constructed from loop.
  WindowSystem windows{loop};
  DWORD process = 7;

  // Parent 0 makes a top-level window. Every window made here belongs to the fixture's process id.
  HWND make(const char* className, const char* caption = "", HWND parent = 0) {
    return windows.createWindow(className, caption, parent, process);
  }
  // Reads a caption the way an API client does: ask for the length, then fetch into a buffer of
  // that size. A handle of 0 or of a closed window gives length 0 and an empty string.
  std::string readText(HWND window) {
    const auto length = windows.SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // One extra byte, because the size passed with WM_GETTEXT includes the closing NUL while the
    // reported length does not.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = windows.SendMessageA(window, WM_GETTEXT, buffer.size(),
                                             reinterpret_cast<LPARAM>(buffer.data()));
    // The returned count leaves out the NUL, so this cuts it off.
    buffer.resize(static_cast<std::size_t>(copied));
    return buffer;
  }
};

// Children are searched in the order they were made: view, list, input, icon. The search starts
// just past "after", or at the first child when it is 0. So "RICHCNTL" after view skips list and
// finds input, and the same search after input finds nothing. A null class name matches any class.
TEST_F(WindowSystemTest, ChildNumberingFollowsTheAfterArgumentAndIgnoresClassCase) {
  const HWND parent = make("AOL Child", "Room");
  const HWND view = make("RICHCNTL", "", parent);
  const HWND list = make("_AOL_Listbox", "", parent);
  const HWND input = make("RichCntl", "", parent);
  const HWND icon = make("_AOL_Icon", "", parent);

  struct Case {
    HWND after;
    const char* className;
    HWND expected;
  };
  const std::vector<Case> cases = {
      {0, "richcntl", view},     {view, "RICHCNTL", input}, {input, "richcntl", 0},
      {0, "_aol_listbox", list}, {0, nullptr, view},        {view, nullptr, list},
      {icon, nullptr, 0},        {0, "_AOL_ICON", icon},    {0, "Edit", 0},
      {0xDEAD, "richcntl", 0},  // an "after" that is not a child finds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows.FindWindowExA(parent, c.after, c.className, nullptr), c.expected)
        << (c.className ? c.className : "(any)") << " after " << c.after;
  }
}

// Classes and captions are both matched without regard to case. Frame and dialog share a caption,
// so a lookup by caption alone gives frame, made first, and a search that continues after frame
// gives dialog.
TEST_F(WindowSystemTest, TopLevelLookupsWithParentZeroAndCaptions) {
  const HWND frame = make("AOL Frame25", "America Online");
  const HWND dialog = make("#32770", "America Online");
  make("Static", "text", dialog);
  EXPECT_EQ(windows.FindWindowA("aol frame25", nullptr), frame);
  // One window, however a caller spells its class.
  const HWND modal = make("_AOL_Modal", "File Transfer");
  EXPECT_EQ(windows.FindWindowA("_AOL_MODAL", nullptr), modal);
  EXPECT_EQ(windows.FindWindowA("_aol_modal", "file transfer"), modal);
  EXPECT_EQ(windows.FindWindowA("#32770", "America Online"), dialog);
  EXPECT_EQ(windows.FindWindowA(nullptr, "america online"), frame);
  EXPECT_EQ(windows.FindWindowExA(0, frame, nullptr, "America Online"), dialog);
  EXPECT_EQ(windows.FindWindowA("Static", nullptr), 0u);  // children are not top level
}

// A stale handle behaves like handle 0: calls on it return zero or empty results instead of
// failing.
TEST_F(WindowSystemTest, HandleZeroAndClosedWindowsDoNothingAndReadEmpty) {
  const HWND gone = make("Edit", "text");
  windows.SendMessageA(gone, WM_CLOSE, 0, 0);
  for (HWND window : {HWND{0}, gone}) {
    EXPECT_EQ(windows.SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(readText(window), "");
    EXPECT_EQ(windows.PostMessageA(window, WM_CHAR, 13, 0), 0);
    EXPECT_EQ(windows.IsWindowVisible(window), 0);
    EXPECT_EQ(windows.GetParent(window), 0u);
    EXPECT_EQ(windows.FindWindowExA(window, 0, nullptr, nullptr), 0u);
    // Starts at a nonzero value to show that the call writes 0 through the pointer even when there
    // is no such window.
    DWORD owner = 99;
    EXPECT_EQ(windows.GetWindowThreadProcessId(window, &owner), 0u);
    EXPECT_EQ(owner, 0u);
  }
}

// The buffer size counts the closing NUL: six bytes hold "hello" and its terminator, so 5 is
// returned and the rest of the text is cut off. The window's own text stays whole.
TEST_F(WindowSystemTest, TextMessagesHonourTheBufferSize) {
  const HWND edit = make("Edit");
  const std::string text = "hello world";
  EXPECT_EQ(windows.SendMessageA(edit, WM_SETTEXT, 0, textParam(text)), 1);
  EXPECT_EQ(windows.SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 11);
  char small[6] = "xxxxx";
  EXPECT_EQ(windows.SendMessageA(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)),
            5);
  EXPECT_STREQ(small, "hello");
  EXPECT_EQ(readText(edit), "hello world");
}

TEST_F(WindowSystemTest, PostedMessagesWaitForTheLoopAndAreDroppedWhenTheWindowCloses) {
  std::vector<UINT> seen;
  const HWND target =
      windows.createWindow("Button", "OK", 0, process, [&](HWND, UINT message, WPARAM, LPARAM) {
        seen.push_back(message);
        return std::optional<LRESULT>(0);
      });
  EXPECT_EQ(windows.PostMessageA(target, WM_LBUTTONDOWN, 0, 0), 1);
  EXPECT_EQ(windows.PostMessageA(target, WM_LBUTTONUP, 0, 0), 1);
  // The 1 from PostMessageA means queued, not handled; the handler has not run at this point.
  EXPECT_TRUE(seen.empty());
  loop.pumpEvents();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

  windows.PostMessageA(target, WM_CHAR, 32, 0);
  windows.DestroyWindow(target);
  // The handler records every message it gets, including any sent while the window is destroyed.
  // Clearing here leaves only what the pump might still deliver, and the WM_CHAR queued before the
  // close must not arrive.
  seen.clear();
  loop.pumpEvents();
  EXPECT_TRUE(seen.empty());
}

// The parameter of WM_SETTEXT points into the caller's string, which may be gone by the time the
// loop delivers a message. Posting it is refused with 0, and the pump shows that nothing was
// queued all the same.
TEST_F(WindowSystemTest, MessagesCarryingTextCannotBePosted) {
  const HWND edit = make("Edit", "before");
  const std::string text = "after";
  EXPECT_EQ(windows.PostMessageA(edit, WM_SETTEXT, 0, textParam(text)), 0);
  loop.pumpEvents();
  EXPECT_EQ(readText(edit), "before");
}

// Hiding the frame is enough to make the child count as hidden, and restoring the frame brings it
// back, with no call made on the child itself.
TEST_F(WindowSystemTest, VisibilityNeedsEveryAncestorShown) {
  const HWND frame = make("Frame");
  const HWND child = make("Child", "", frame);
  EXPECT_NE(windows.IsWindowVisible(child), 0);
  windows.ShowWindow(frame, SW_HIDE);
  EXPECT_EQ(windows.IsWindowVisible(child), 0);
  windows.ShowWindow(frame, SW_RESTORE);
  EXPECT_NE(windows.IsWindowVisible(child), 0);
}

TEST_F(WindowSystemTest, DestroyingAWindowDestroysItsChildrenAndTellsEachOwner) {
  std::vector<HWND> told;
  // Returning nullopt leaves a message to the default handling, which is how WM_CLOSE goes on to
  // destroy the parent after passing through here.
  auto record = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_DESTROY) told.push_back(window);
    return std::nullopt;
  };
  const HWND parent = windows.createWindow("Parent", "", 0, process, record);
  const HWND child = windows.createWindow("Child", "", parent, process, record);
  windows.SendMessageA(parent, WM_CLOSE, 0, 0);
  // Children are told before their parent.
  EXPECT_EQ(told, (std::vector<HWND>{child, parent}));
  EXPECT_EQ(windows.IsWindow(parent), 0);
  EXPECT_EQ(windows.IsWindow(child), 0);
  // Handles are not reused, so an old handle cannot reach a new window.
  const HWND fresh = make("Parent");
  EXPECT_NE(fresh, parent);
  EXPECT_NE(fresh, child);
}

// The observer reads the window's text when it is called, so recording "typed" proves the new text
// was already stored. After removeObserver the second change goes unrecorded.
TEST_F(WindowSystemTest, ObserversSeeMessagesAfterTheTargetHandledThem) {
  const HWND edit = make("Edit");
  std::vector<std::string> seen;
  const int id = windows.addObserver([&](HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_SETTEXT) seen.push_back(windows.text(window));
  });
  const std::string text = "typed";
  windows.SendMessageA(edit, WM_SETTEXT, 0, textParam(text));
  windows.removeObserver(id);
  windows.SendMessageA(edit, WM_SETTEXT, 0, textParam(std::string("later")));
  EXPECT_EQ(seen, (std::vector<std::string>{"typed"}));
}

// GetWindowThreadProcessId has two results: a nonzero return value for a live window, and the
// owning process id written through the pointer. The parent of a top-level window reads as 0.
TEST_F(WindowSystemTest, ParentsProcessesAndTheCursor) {
  const HWND frame = make("Frame");
  const HWND child = make("Child", "", frame);
  EXPECT_EQ(windows.GetParent(child), frame);
  EXPECT_EQ(windows.GetParent(frame), 0u);
  DWORD owner = 0;
  EXPECT_NE(windows.GetWindowThreadProcessId(child, &owner), 0u);
  EXPECT_EQ(owner, process);
  windows.SetCursorPos(12, 34);
  POINT point;
  windows.GetCursorPos(&point);
  EXPECT_EQ(point.x, 12);
  EXPECT_EQ(point.y, 34);
}

}  // namespace
}  // namespace vantro::platform

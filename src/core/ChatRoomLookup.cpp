/*
 * Finds the chat room by going from the client's main frame to its MDI client and testing that
 * window's children in turn until one has a room's controls, keeping nothing between calls.
 */
#include "core/ChatRoomLookup.h"

namespace vantro::core {

using namespace platform;

namespace {
constexpr int kRoomIconsAtLeast = 5;
}

HWND findClientMdiNow(const WindowSystem& windows) {
  const HWND frame = windows.FindWindowA("aol frame25", nullptr);
  return windows.FindWindowExA(frame, 0, "mdiclient", nullptr);
}

bool isChatRoomWindow(const WindowSystem& windows, HWND candidate) {
  if (windows.FindWindowExA(candidate, 0, "richcntl", nullptr) == 0) return false;
  if (windows.FindWindowExA(candidate, 0, "_aol_listbox", nullptr) == 0) return false;
  int icons = 0;
  // Each search resumes after the icon just found; starting from 0 again would count the first
  // icon five times. Counting stops at the minimum, as further icons cannot change the answer.
  for (HWND icon = windows.FindWindowExA(candidate, 0, "_aol_icon", nullptr);
       icon != 0 && icons < kRoomIconsAtLeast;
       icon = windows.FindWindowExA(candidate, icon, "_aol_icon", nullptr)) {
    ++icons;
  }
  if (icons < kRoomIconsAtLeast) return false;
  return windows.FindWindowExA(candidate, 0, "_aol_static", nullptr) != 0;
}

HWND findChatRoomNow(const WindowSystem& windows) {
  const HWND mdi = findClientMdiNow(windows);
  if (mdi == 0) return 0;
  for (HWND child = windows.FindWindowExA(mdi, 0, "aol child", nullptr); child != 0;
       child = windows.FindWindowExA(mdi, child, "aol child", nullptr)) {
    if (isChatRoomWindow(windows, child)) return child;
  }
  return 0;
}

}  // namespace vantro::core

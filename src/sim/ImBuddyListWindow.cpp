/*
 * Builds the buddy list window with its tab group and "IM" button, and passes clicks on that
 * button to the owner. It opens no message window itself.
 */
#include "sim/ImBuddyListWindow.h"

namespace vantro::sim {

using namespace platform;

ImBuddyListWindow::ImBuddyListWindow(WindowSystem& windows, DWORD processId,
                                     const std::string& screenName)
    : windows_(windows) {
  window_ = windows_.createWindow("_Oscar_BuddylistWin", screenName + kCaptionEnd, 0, processId);
  const HWND tabs = windows_.createWindow("_Oscar_TabGroup", "", window_, processId);
  windows_.createWindow("_Oscar_IconBtn", "IM", tabs, processId,
                        [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                          // The click counts when the button comes up; other messages get the
                          // default handling.
                          if (message != WM_LBUTTONUP) return std::nullopt;
                          // The callback is looked up at each click, so the owner can set it after
                          // construction; until then a click does nothing.
                          if (onNewMessage) onNewMessage();
                          return 0;
                        });
}

ImBuddyListWindow::~ImBuddyListWindow() {
  windows_.DestroyWindow(window_);
}

}  // namespace vantro::sim

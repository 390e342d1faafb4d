/*
 * Creates the welcome window with its caption fixed at construction, reports its show commands,
 * and destroys it with the object.
 */
#include "sim/WelcomeWindow.h"

namespace vantro::sim {

using namespace platform;

WelcomeWindow::WelcomeWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                             const std::string& screenName)
    : windows_(windows) {
  window_ = windows_.createWindow(
      "AOL Child", "Welcome, " + screenName + "!", mdiClient, processId,
      [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // Reports without answering: nullopt is returned even for WM_SHOWWINDOW, where the upload
        // window returns 0.
        if (message == WM_SHOWWINDOW && onShowCommand) onShowCommand(static_cast<int>(lParam));
        return std::nullopt;
      });
  windows_.createWindow("_AOL_Static", "", window_, processId);
}

WelcomeWindow::~WelcomeWindow() {
  windows_.DestroyWindow(window_);
}

}  // namespace vantro::sim

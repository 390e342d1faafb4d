/*
 * Wraps one MDI child window whose close request and button presses end up as calls to the owner's
 * functions. The constructor creates the window, add and addButton then create children under it,
 * and clickHandler turns input messages into a call.
 */
#include "sim/ClientChildWindow.h"

namespace vantro::sim {

using namespace platform;

WindowSystem::MessageHandler clickHandler(std::function<void()> clicked) {
  return [clicked = std::move(clicked)](HWND, UINT message, WPARAM wParam,
                                        LPARAM) -> std::optional<LRESULT> {
    // Only the release counts, so a press followed by its release runs the action once; the press
    // itself is reported as not handled.
    const bool pressed = message == WM_LBUTTONUP || (message == WM_KEYUP && wParam == VK_SPACE);
    if (!pressed) return std::nullopt;
    // The owner may go away while it acts, so the action is copied first.
    const std::function<void()> action = clicked;
    if (action) action();
    return 0;
  };
}

ClientChildWindow::ClientChildWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                                     const std::string& caption)
    : windows_(windows), processId_(processId) {
  window_ =
      windows_.createWindow("AOL Child", caption, mdiClient, processId,
                            [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                              if (message != WM_CLOSE || !onClose) return std::nullopt;
                              // A copy is run because the owner may destroy this object, and
                              // onClose with it, during the call.
                              const std::function<void()> close = onClose;
                              close();
                              return 0;
                            });
}

ClientChildWindow::~ClientChildWindow() {
  windows_.DestroyWindow(window_);
}

HWND ClientChildWindow::add(const char* className, const std::string& text,
                            WindowSystem::MessageHandler handler) {
  return windows_.createWindow(className, text, window_, processId_, std::move(handler));
}

HWND ClientChildWindow::addButton(const char* className, std::function<void()> clicked) {
  return add(className, {}, clickHandler(std::move(clicked)));
}

}  // namespace vantro::sim

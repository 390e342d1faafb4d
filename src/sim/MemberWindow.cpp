/*
 * Owns one window and the check box inside it, and turns WM_CLOSE into the owner's callback.
 * Without a callback the message is left unanswered.
 */
#include "sim/MemberWindow.h"

namespace vantro::sim {

using namespace platform;

MemberWindow::MemberWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                           std::string person, const std::string& caption, bool ignored)
    : windows_(windows), person_(std::move(person)) {
  window_ =
      windows_.createWindow("AOL Child", caption, mdiClient, processId,
                            [this](HWND, UINT message, WPARAM, LPARAM) { return handle(message); });
  ignoreBox_ = std::make_unique<IgnoreCheckBox>(windows_, window_, processId, ignored);
}

MemberWindow::~MemberWindow() {
  // Reset by hand because members are destroyed after this body, which would leave the box
  // outliving its parent window.
  ignoreBox_.reset();
  windows_.DestroyWindow(window_);
}

std::optional<LRESULT> MemberWindow::handle(UINT message) {
  if (message != WM_CLOSE) return std::nullopt;
  if (onClose) {
    // The owner is expected to destroy this window (and this object) here.
    std::function<void(MemberWindow&)> close = onClose;
    // Called through the local copy, since destroying this object also destroys onClose while it
    // runs.
    close(*this);
    return 0;
  }
  return std::nullopt;
}

}  // namespace vantro::sim

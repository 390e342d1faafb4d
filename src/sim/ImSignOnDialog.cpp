/*
 * Builds the dialog's windows once and afterwards only reacts: the password box's handler reads
 * both edits at the moment Enter is released, so whatever they hold by then is what gets handed
 * over.
 */
#include "sim/ImSignOnDialog.h"

namespace vantro::sim {

using namespace platform;

ImSignOnDialog::ImSignOnDialog(WindowSystem& windows, DWORD processId,
                               const std::string& lastScreenName)
    : windows_(windows) {
  window_ = windows_.createWindow("#32770", "Sign On", 0, processId);
  const HWND combo = windows_.createWindow("ComboBox", "", window_, processId);
  screenName_ = windows_.createWindow("Edit", lastScreenName, combo, processId);
  password_ = windows_.createWindow(
      "Edit", "", window_, processId,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Every other message, Enter's key-down included, returns nullopt, leaving it unanswered
        // here.
        if (message != WM_KEYUP || wParam != VK_RETURN) return std::nullopt;
        if (onSignOn) onSignOn(windows_.text(screenName_), windows_.text(password_));
        return 0;
      });
}

ImSignOnDialog::~ImSignOnDialog() {
  windows_.DestroyWindow(window_);
}

}  // namespace vantro::sim

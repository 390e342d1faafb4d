/*
 * Keeps two states for one box: the one it has now and the one it reports, which lags a click
 * behind. Both start equal, and only click changes them.
 */
#include "sim/IgnoreCheckBox.h"

namespace vantro::sim {

using namespace platform;

IgnoreCheckBox::IgnoreCheckBox(WindowSystem& windows, HWND parent, DWORD processId, bool checked)
    : windows_(windows), checked_(checked), confirmed_(checked) {
  window_ = windows_.createWindow(
      "_AOL_Checkbox", "Ignore Member", parent, processId,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handle(message, wParam); });
}

IgnoreCheckBox::~IgnoreCheckBox() {
  windows_.DestroyWindow(window_);
}

void IgnoreCheckBox::click() {
  // Must come before the flip; the other way round, BM_GETCHECK would answer the new state.
  confirmed_ = checked_;
  checked_ = !checked_;
}

std::optional<LRESULT> IgnoreCheckBox::handle(UINT message, WPARAM wParam) {
  switch (message) {
    case BM_GETCHECK:
      return confirmed_ ? BST_CHECKED : BST_UNCHECKED;
    case WM_LBUTTONUP:
      click();
      return 0;
    case WM_KEYUP:
      // Every key release is taken as handled, but only the space key toggles.
      if (wParam == VK_SPACE) click();
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace vantro::sim

#include "sim/ClientDialog.h"

namespace vantro::sim {

using namespace platform;

HWND showClientDialog(WindowSystem& windows, DWORD processId, const std::string& text) {
  const HWND dialog = windows.createWindow("#32770", "America Online", 0, processId);
  windows.createWindow("Static", text, dialog, processId);
  windows.createWindow(
      "Button", "OK", dialog, processId,
      [&windows, dialog](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // A button acts when the key or the mouse button comes back up.
        const bool pressed = (message == WM_KEYUP && wParam == VK_SPACE) ||
                             (message == WM_KEYUP && wParam == VK_RETURN) ||
                             message == WM_LBUTTONUP;
        if (!pressed) return std::nullopt;
        // The dialog ends while the press is handled, as a real one does.
        windows.SendMessageA(dialog, WM_CLOSE, 0, 0);
        return 0;
      });
  return dialog;
}

}  // namespace vantro::sim

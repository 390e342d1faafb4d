/*
 * Does its own typing: each character becomes a WM_SETTEXT sent to the same window, whose handler
 * declines it with nullopt. Messages other than WM_CHAR are declined too.
 */
#include "sim/KeywordBox.h"

#include "platform/Text.h"
#include "sim/TypedText.h"

namespace vantro::sim {

using namespace platform;

KeywordBox::KeywordBox(WindowSystem& windows, HWND parent, DWORD processId) : windows_(windows) {
  window_ = windows_.createWindow(
      "Edit", "", parent, processId,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handle(message, wParam); });
}

KeywordBox::~KeywordBox() {
  windows_.DestroyWindow(window_);
}

std::optional<LRESULT> KeywordBox::handle(UINT message, WPARAM wParam) {
  if (message != WM_CHAR) return std::nullopt;
  if (wParam != VK_RETURN) {
    const std::string typed = applyTypedCharacter(windows_.text(window_), wParam);
    windows_.SendMessageA(window_, WM_SETTEXT, 0, textParam(typed));
    return 0;
  }
  const std::string keyword = trimBlanks(windows_.text(window_));
  // Emptied before the callback runs, so a text that onKeyword sets is not wiped. Blanks alone
  // clear the box but call nothing.
  windows_.SendMessageA(window_, WM_SETTEXT, 0, textParam(std::string()));
  if (!keyword.empty() && onKeyword) onKeyword(keyword);
  return 0;
}

}  // namespace vantro::sim

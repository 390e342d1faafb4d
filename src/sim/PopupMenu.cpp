#include "sim/PopupMenu.h"

#include "platform/Text.h"

namespace vantro::sim {

using namespace platform;

namespace {
constexpr WPARAM kEscape = 0x1B;
}

PopupMenu::PopupMenu(WindowSystem& windows, DWORD processId, std::vector<MenuEntry> entries)
    : windows_(windows), processId_(processId), entries_(std::move(entries)) {}

PopupMenu::~PopupMenu() {
  close();
}

void PopupMenu::open() {
  if (isOpen()) return;
  window_ = windows_.createWindow(
      "#32768", "", 0, processId_,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handle(message, wParam); });
}

void PopupMenu::close() {
  const HWND window = window_;
  window_ = 0;
  windows_.DestroyWindow(window);
}

std::optional<LRESULT> PopupMenu::handle(UINT message, WPARAM wParam) {
  if (message == WM_CHAR) {
    pick(wParam);
    return 0;
  }
  if ((message == WM_KEYDOWN && wParam == kEscape) || message == WM_CLOSE) {
    close();
    return 0;
  }
  return std::nullopt;
}

void PopupMenu::pick(WPARAM characterCode) {
  if (characterCode == kEscape) {
    close();
    return;
  }
  if (characterCode > 0x7F) return;
  const std::string typed(1, static_cast<char>(characterCode));
  for (const MenuEntry& entry : entries_) {
    if (!equalsIgnoreCase(std::string(1, entry.letter), typed)) continue;
    // The menu is gone before the entry acts, as a real one is.
    const std::function<void()> action = entry.pick;
    close();
    if (action) action();
    return;
  }
}

}  // namespace vantro::sim

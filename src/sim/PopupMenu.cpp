/*
 * Routes the open window's messages: characters go to pick and keys to pressKey, and both end in
 * choose or close once the menu is done.
 */
#include "sim/PopupMenu.h"

#include "platform/Text.h"

namespace vantro::sim {

using namespace platform;

namespace {
constexpr WPARAM kEscape = 0x1B;
constexpr WPARAM kDown = 0x28;
}  // namespace

PopupMenu::PopupMenu(WindowSystem& windows, DWORD processId, std::vector<MenuEntry> entries)
    : windows_(windows), processId_(processId), entries_(std::move(entries)) {}

PopupMenu::~PopupMenu() {
  close();
}

void PopupMenu::open() {
  if (isOpen()) return;
  highlighted_.reset();
  window_ = windows_.createWindow(
      "#32768", "", 0, processId_,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handle(message, wParam); });
}

void PopupMenu::close() {
  const HWND window = window_;
  // Cleared first, so isOpen is already false while the window is being destroyed.
  window_ = 0;
  windows_.DestroyWindow(window);
}

std::optional<LRESULT> PopupMenu::handle(UINT message, WPARAM wParam) {
  if (message == WM_CHAR) {
    pick(wParam);
    return 0;
  }
  // Has to precede the general WM_KEYDOWN branch, where pressKey would ignore Escape.
  if ((message == WM_KEYDOWN && wParam == kEscape) || message == WM_CLOSE) {
    close();
    return 0;
  }
  if (message == WM_KEYDOWN) {
    pressKey(wParam);
    return 0;
  }
  return std::nullopt;
}

void PopupMenu::pick(WPARAM characterCode) {
  if (characterCode == kEscape) {
    close();
    return;
  }
  // Without this the cast could cut a larger code down to a letter: 0x141 would become 0x41, 'A'.
  if (characterCode > 0x7F) return;
  const std::string typed(1, static_cast<char>(characterCode));
  for (const MenuEntry& entry : entries_) {
    if (!equalsIgnoreCase(std::string(1, entry.letter), typed)) continue;
    // The entry's address gives its index. With duplicate letters the first entry wins.
    choose(static_cast<std::size_t>(&entry - entries_.data()));
    return;
  }
}

void PopupMenu::pressKey(WPARAM key) {
  const std::size_t count = entries_.size();
  if (count == 0) return;
  if (key == VK_UP) {
    // With three entries, Up goes from none or 0 to 2, and from 2 to 1.
    highlighted_ = highlighted_ && *highlighted_ > 0 ? *highlighted_ - 1 : count - 1;
  } else if (key == kDown) {
    highlighted_ = highlighted_ && *highlighted_ + 1 < count ? *highlighted_ + 1 : 0;
  } else if (key == VK_RETURN) {
    if (highlighted_) {
      choose(*highlighted_);
    } else {
      close();
    }
  }
}

void PopupMenu::choose(std::size_t index) {
  // The menu is gone before the entry acts, as a real one is.
  const std::function<void()> action = entries_[index].pick;
  close();
  // The copy keeps the function alive even if the action destroys this menu and its entries.
  if (action) action();
}

}  // namespace vantro::sim

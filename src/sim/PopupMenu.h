// A popup menu of the client: while open it is a shown top-level "#32768" window; a character
// message with an entry's letter (either case) closes it and picks that entry, Escape closes it,
// any other character leaves it open. The Up and Down keys move the highlight (from none, Up goes
// to the last entry and Down to the first, wrapping round), and Enter picks the highlighted entry
// (with none, it closes the menu). The window exists only while the menu is open, so the first
// "#32768" window found is the open one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace vantro::sim {

struct MenuEntry {
  char letter;  // the underlined letter
  std::string caption;
  std::function<void()> pick;
};

class PopupMenu {
 public:
  PopupMenu(platform::WindowSystem& windows, platform::DWORD processId,
            std::vector<MenuEntry> entries);
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  void open();
  void close();
  bool isOpen() const { return window_ != 0; }
  platform::HWND window() const { return window_; }

 private:
  std::optional<platform::LRESULT> handle(platform::UINT message, platform::WPARAM wParam);
  void pick(platform::WPARAM characterCode);
  void pressKey(platform::WPARAM key);
  void choose(std::size_t index);

  platform::WindowSystem& windows_;
  platform::DWORD processId_;
  std::vector<MenuEntry> entries_;
  platform::HWND window_ = 0;
  std::optional<std::size_t> highlighted_;
};

}  // namespace vantro::sim

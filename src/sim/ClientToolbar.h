// The client's toolbar: an "AOL Toolbar" holding the "_AOL_Toolbar", whose "_AOL_Icon" buttons
// come first and then the "_AOL_Combobox" with the keyword box. An icon given a menu opens it when
// clicked (the mouse button coming up); icons without one do nothing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/WindowSystem.h"
#include "sim/KeywordBox.h"
#include "sim/PopupMenu.h"

namespace vantro::sim {

class ClientToolbar {
 public:
  static constexpr int kIcons = 12;

  ClientToolbar(platform::WindowSystem& windows, platform::HWND frame, platform::DWORD processId);
  ~ClientToolbar();
  ClientToolbar(const ClientToolbar&) = delete;
  ClientToolbar& operator=(const ClientToolbar&) = delete;

  // The "_AOL_Toolbar".
  platform::HWND window() const { return toolbar_; }
  // Icon `number`, counted from 1 as the client's child numbering counts; 0 for none.
  platform::HWND icon(int number) const;
  KeywordBox& keywordBox() { return *keywordBox_; }

  // Clicking icon `number` (from 1) opens a menu of these entries (replacing any it had).
  void attachMenu(int number, std::vector<MenuEntry> entries);
  // The menu of icon `number`; nullptr when it has none.
  PopupMenu* menu(int number);

 private:
  std::optional<platform::LRESULT> handleIcon(int number, platform::UINT message);

  platform::WindowSystem& windows_;
  platform::DWORD processId_;
  platform::HWND outer_ = 0;
  platform::HWND toolbar_ = 0;
  std::vector<platform::HWND> icons_;
  std::unique_ptr<KeywordBox> keywordBox_;
  std::map<int, std::unique_ptr<PopupMenu>> menus_;
};

}  // namespace vantro::sim

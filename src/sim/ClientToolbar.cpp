/*
 * Builds the toolbar's nested windows and connects its icons to popup menus. Each icon's handler
 * carries its own number, which handleIcon uses to look up a menu in menus_ at click time, so
 * menus can be attached or replaced after construction. Opening one closes the others first.
 */
#include "sim/ClientToolbar.h"

namespace vantro::sim {

using namespace platform;

ClientToolbar::ClientToolbar(WindowSystem& windows, HWND frame, DWORD processId)
    : windows_(windows), processId_(processId) {
  outer_ = windows_.createWindow("AOL Toolbar", "", frame, processId);
  toolbar_ = windows_.createWindow("_AOL_Toolbar", "", outer_, processId);
  for (int number = 1; number <= kIcons; ++number) {
    icons_.push_back(windows_.createWindow("_AOL_Icon", "", toolbar_, processId,
                                           [this, number](HWND, UINT message, WPARAM, LPARAM) {
                                             return handleIcon(number, message);
                                           }));
  }
  const HWND combo = windows_.createWindow("_AOL_Combobox", "", toolbar_, processId);
  keywordBox_ = std::make_unique<KeywordBox>(windows_, combo, processId);
}

ClientToolbar::~ClientToolbar() {
  // Menus and the keyword box hold on to the window system and go first, before the windows they
  // were made for.
  menus_.clear();
  keywordBox_.reset();
  windows_.DestroyWindow(outer_);
}

HWND ClientToolbar::icon(int number) const {
  if (number < 1 || number > static_cast<int>(icons_.size())) return 0;
  return icons_[static_cast<std::size_t>(number - 1)];
}

void ClientToolbar::attachMenu(int number, std::vector<MenuEntry> entries) {
  // A number without an icon is ignored, so menus_ holds only menus that a click can reach.
  if (icon(number) == 0) return;
  menus_[number] = std::make_unique<PopupMenu>(windows_, processId_, std::move(entries));
}

PopupMenu* ClientToolbar::menu(int number) {
  auto it = menus_.find(number);
  return it == menus_.end() ? nullptr : it->second.get();
}

std::optional<LRESULT> ClientToolbar::handleIcon(int number, UINT message) {
  if (message != WM_LBUTTONUP) return std::nullopt;
  PopupMenu* opening = menu(number);
  // The click still counts as handled when the icon has no menu, and a menu already open elsewhere
  // stays open.
  if (opening == nullptr) return 0;
  // One menu is open at a time.
  for (auto& [otherNumber, other] : menus_) {
    if (otherNumber != number) other->close();
  }
  opening->open();
  return 0;
}

}  // namespace vantro::sim

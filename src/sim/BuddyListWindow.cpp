/*
 * Lays out the window's list and five icons in a fixed order; the two working icons read
 * onEditList and onPrivacy when clicked, so these may be set after construction.
 */
#include "sim/BuddyListWindow.h"

namespace vantro::sim {

using namespace platform;

BuddyListWindow::BuddyListWindow(WindowSystem& windows, HWND mdiClient, DWORD processId)
    : frame_(windows, mdiClient, processId, kCaption) {
  frame_.add("_AOL_Listbox");
  frame_.add("_AOL_Icon");  // new list
  frame_.addButton("_AOL_Icon", [this] {
    if (onEditList) onEditList();
  });
  frame_.add("_AOL_Icon");  // delete
  frame_.add("_AOL_Icon");  // view
  frame_.addButton("_AOL_Icon", [this] {
    if (onPrivacy) onPrivacy();
  });
}

}  // namespace vantro::sim

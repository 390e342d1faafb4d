/*
 * Collects typed names in added_ and hands them to the owner on save.
 */
#include "sim/EditListWindow.h"

#include "platform/Text.h"

namespace vantro::sim {

using namespace platform;

EditListWindow::EditListWindow(WindowSystem& windows, HWND mdiClient, DWORD processId)
    : windows_(windows), frame_(windows, mdiClient, processId, kCaption) {
  frame_.add("_AOL_Edit", "Buddies");
  name_ = frame_.add("_AOL_Edit");
  frame_.addButton("_AOL_Icon", [this] {
    const std::string name = trimBlanks(windows_.text(name_));
    // A blank name is not added, though the box is cleared either way. Repeated names are kept, in
    // the order they were added.
    if (!name.empty()) added_.push_back(name);
    windows_.SendMessageA(name_, WM_SETTEXT, 0, textParam(std::string()));
  });
  // Has no action, but holds second place so that save is the third icon.
  frame_.add("_AOL_Icon");
  frame_.addButton("_AOL_Icon", [this] {
    // The names stay after a save, so a second save passes them again.
    if (onSave) onSave(added_);
  });
}

}  // namespace vantro::sim

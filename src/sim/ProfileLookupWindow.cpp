/*
 * Reads and trims the name when the icon is clicked; a blank one still reaches onLookUp, as an
 * empty string.
 */
#include "sim/ProfileLookupWindow.h"

#include "platform/Text.h"

namespace vantro::sim {

using namespace platform;

ProfileLookupWindow::ProfileLookupWindow(WindowSystem& windows, HWND mdiClient, DWORD processId)
    : windows_(windows), frame_(windows, mdiClient, processId, kCaption) {
  edit_ = frame_.add("_AOL_Edit");
  frame_.addButton("_AOL_Icon", [this] {
    if (onLookUp) onLookUp(trimBlanks(windows_.text(edit_)));
  });
}

}  // namespace vantro::sim

/*
 * Creates the form with one edit and one icon, neither given a handler here.
 */
#include "sim/MemberDirectoryWindow.h"

namespace vantro::sim {

using namespace platform;

MemberDirectoryWindow::MemberDirectoryWindow(WindowSystem& windows, HWND mdiClient, DWORD processId)
    : frame_(windows, mdiClient, processId, kCaption) {
  frame_.add("_AOL_Edit");
  frame_.add("_AOL_Icon");
}

}  // namespace vantro::sim

/*
 * Converts the profile to the client's code page once, at construction, and makes it the view's
 * initial text.
 */
#include "sim/MemberProfileWindow.h"

#include "sim/ClientCodePage.h"

namespace vantro::sim {

using namespace platform;

MemberProfileWindow::MemberProfileWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                                         const std::string& profile)
    : frame_(windows, mdiClient, processId, kCaption) {
  frame_.add("_AOL_View", inClientCodePage(profile));
}

}  // namespace vantro::sim

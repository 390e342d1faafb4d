/*
 * Starts with an empty answer and fills it in later: showAnswer converts the text to the client's
 * code page, then sends it to the static as WM_SETTEXT.
 */
#include "sim/LocateWindow.h"

#include "sim/ClientCodePage.h"

namespace vantro::sim {

using namespace platform;

LocateWindow::LocateWindow(WindowSystem& windows, HWND mdiClient, DWORD processId)
    : windows_(windows), frame_(windows, mdiClient, processId, kCaption) {
  answer_ = frame_.add("_AOL_Static");
  frame_.add("_AOL_Icon");
}

void LocateWindow::showAnswer(const std::string& text) {
  const std::string shown = inClientCodePage(text);
  windows_.SendMessageA(answer_, WM_SETTEXT, 0, textParam(shown));
}

}  // namespace vantro::sim

/*
 * Lays out the form in its frame and reads the message box only when the button is clicked, so
 * later edits are included.
 */
#include "sim/InstantMessageWindow.h"

namespace vantro::sim {

using namespace platform;

InstantMessageWindow::InstantMessageWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                                           std::string to)
    : windows_(windows), frame_(windows, mdiClient, processId, kCaption), to_(std::move(to)) {
  frame_.add("_AOL_Edit", to_);
  message_ = frame_.add("RICHCNTL");
  // Counting from 1 adds eight plain icons, which makes the button below the ninth.
  for (int icon = 1; icon < kIcons; ++icon) frame_.add("_AOL_Icon");
  frame_.addButton("_AOL_Icon", [this] {
    if (onSend) onSend(windows_.text(message_));
  });
}

}  // namespace vantro::sim

// The client's message dialog: a top-level "#32770" window captioned "America Online" with its
// text and an "OK" button. Pressing space on the button, or clicking it, closes the dialog.
#pragma once

#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

// Shows a dialog; it lives until its OK button is pressed. Returns the dialog window.
platform::HWND showClientDialog(platform::WindowSystem& windows, platform::DWORD processId,
                                const std::string& text);

}  // namespace vantro::sim

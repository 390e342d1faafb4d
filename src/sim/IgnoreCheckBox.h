// The ignore switch of a member window: an "_AOL_Checkbox" that starts in the member's ignore
// state and is toggled by a click (mouse button or space key coming up).
//
// The client confirms a click only when the next one comes: BM_GETCHECK answers the state the box
// had before its latest click, or its state as opened when it has not been clicked yet. The
// member window applies the box's own state when it closes. A bot works the box with one loop,
//   repeat { state = BM_GETCHECK; click } until the state read in that pass was checked,
// and means "ignore" from a member it does not ignore and "stop ignoring" from one it ignores.
// With this box both hold:
//   from unchecked: reads unchecked, clicks (checked); reads unchecked (before that click),
//     clicks (unchecked); reads checked, clicks (checked) and stops: three clicks, ignored;
//   from checked: reads checked, clicks (unchecked) and stops: one click, no longer ignored.
// A box that answered its current state would end the first loop after two clicks, unchecked.
#pragma once

#include <optional>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class IgnoreCheckBox {
 public:
  IgnoreCheckBox(platform::WindowSystem& windows, platform::HWND parent, platform::DWORD processId,
                 bool checked);
  ~IgnoreCheckBox();
  IgnoreCheckBox(const IgnoreCheckBox&) = delete;
  IgnoreCheckBox& operator=(const IgnoreCheckBox&) = delete;

  platform::HWND window() const { return window_; }
  // The state the box shows now.
  bool checked() const { return checked_; }

 private:
  std::optional<platform::LRESULT> handle(platform::UINT message, platform::WPARAM wParam);
  void click();

  platform::WindowSystem& windows_;
  platform::HWND window_ = 0;
  bool checked_ = false;
  bool confirmed_ = false;  // what BM_GETCHECK answers
};

}  // namespace vantro::sim

/*
 * Keeps the state of all boxes in checked_, which starts as the saved choices. A box answers
 * BM_GETCHECK from it, a click changes it through clickBox, and the last icon hands the whole set
 * to onSave.
 */
#include "sim/PrivacyWindow.h"

namespace vantro::sim {

using namespace platform;

PrivacyWindow::PrivacyWindow(WindowSystem& windows, HWND mdiClient, DWORD processId,
                             const AccountWorld::PrivacyChoices& saved)
    : frame_(windows, mdiClient, processId, kCaption), checked_(saved) {
  for (std::size_t i = 0; i < checked_.size(); ++i) {
    auto onClick = clickHandler([this, i] { clickBox(i); });
    frame_.add("_AOL_Checkbox", {},
               [this, i, onClick](HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) -> std::optional<LRESULT> {
                 if (message == BM_GETCHECK) return checked_[i] ? BST_CHECKED : BST_UNCHECKED;
                 return onClick(window, message, wParam, lParam);
               });
  }
  for (int icon = 1; icon <= 3; ++icon) frame_.add("_AOL_Icon");
  frame_.addButton("_AOL_Icon", [this] {
    if (onSave) onSave(checked_);
  });
}

void PrivacyWindow::clickBox(std::size_t index) {
  // Indices count from 0, so 5 and 6 are the independent toggles.
  if (index >= static_cast<std::size_t>(kChoiceBoxes)) {
    checked_[index] = !checked_[index];
    return;
  }
  // Clicking the box that is already set leaves it set.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kChoiceBoxes); ++i) checked_[i] = i == index;
}

}  // namespace vantro::sim

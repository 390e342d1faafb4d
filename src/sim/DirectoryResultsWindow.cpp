#include "sim/DirectoryResultsWindow.h"

#include <algorithm>

namespace vantro::sim {

using namespace platform;

DirectoryResultsWindow::DirectoryResultsWindow(WindowSystem& windows, AddressSpace& memory,
                                               HWND mdiClient, DWORD processId,
                                               std::vector<std::string> found)
    : frame_(windows, mdiClient, processId, kCaption),
      found_(std::move(found)),
      work_(windows.loop()) {
  list_ =
      std::make_unique<ClientListBox>(windows, memory, frame_.window(), processId, "_AOL_Listbox");
  frame_.addButton("_AOL_Icon", [this] { more(); });
  showNextPage();
}

DirectoryResultsWindow::~DirectoryResultsWindow() {
  list_.reset();
}

void DirectoryResultsWindow::showNextPage() {
  // With 45 found, shown_ goes from 0 to 20, 40 and then 45, the last page being short.
  const std::size_t end = std::min(found_.size(), shown_ + kPage);
  for (; shown_ < end; ++shown_) list_->add(found_[shown_]);
}

void DirectoryResultsWindow::more() {
  if (shown_ >= found_.size()) {
    if (onNoMore) onNoMore();
    return;
  }
  work_.postDelayed(kPageDelay, [this] { showNextPage(); });
}

}  // namespace vantro::sim

#include "sim/ChatRoomWindow.h"

#include "sim/TypedText.h"

namespace vantro::sim {

using namespace platform;

namespace {
constexpr int kRoomIcons = 6;
}

ChatRoomWindow::ChatRoomWindow(WindowSystem& windows, AddressSpace& memory, HWND mdiClient,
                               DWORD processId, const std::string& roomName,
                               const std::string& screenName,
                               const std::function<double()>& latency)
    : windows_(windows), roomName_(roomName), screenName_(screenName), latency_(latency) {
  window_ = windows_.createWindow("AOL Child", roomName, mdiClient, processId);
  view_ = windows_.createWindow(
      "RICHCNTL", "", window_, processId,
      [this](HWND, UINT message, WPARAM, LPARAM lParam) { return handleView(message, lParam); });
  input_ = windows_.createWindow(
      "RICHCNTL", "", window_, processId,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handleInput(message, wParam); });
  people_ = std::make_unique<ClientListBox>(windows_, memory, window_, processId, "_AOL_Listbox");
  for (int i = 0; i < kRoomIcons; ++i) windows_.createWindow("_AOL_Icon", "", window_, processId);
  windows_.createWindow("_AOL_Static", roomName, window_, processId);
}

ChatRoomWindow::~ChatRoomWindow() {
  *alive_ = false;
  people_.reset();
  windows_.DestroyWindow(window_);
}

void ChatRoomWindow::showLine(const std::string& name, const std::string& text) {
  // The view receives the line the way a rich edit control is appended to.
  const std::string line = name + ":\t" + text;
  windows_.SendMessageA(view_, EM_REPLACESEL, 0, textParam(line));
  if (onLine) onLine(name, text);
}

std::optional<LRESULT> ChatRoomWindow::handleView(UINT message, LPARAM lParam) {
  if (message != EM_REPLACESEL) return std::nullopt;
  const char* line = reinterpret_cast<const char*>(lParam);
  viewLines_.emplace_back(line == nullptr ? "" : line);
  if (viewLines_.size() > kViewLines) viewLines_.erase(viewLines_.begin());
  std::string text;
  for (const std::string& shown : viewLines_) {
    if (!text.empty()) text += "\r\n";
    text += shown;
  }
  windows_.SendMessageA(view_, WM_SETTEXT, 0, textParam(text));
  return 1;
}

std::optional<LRESULT> ChatRoomWindow::handleInput(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_CHAR:
      if (wParam == VK_RETURN) {
        // The client takes whatever the box holds when it gets round to it.
        std::weak_ptr<bool> alive = alive_;
        windows_.loop().postDelayed(latency_(), [this, alive] {
          if (!alive.expired()) takeTypedLine();
        });
      } else {
        const std::string typed = applyTypedCharacter(windows_.text(input_), wParam);
        windows_.SendMessageA(input_, WM_SETTEXT, 0, textParam(typed));
      }
      return 0;
    case WM_CLEAR:
      // Clears the selection; the box keeps no selection, so there is nothing to clear.
      return 0;
    default:
      return std::nullopt;
  }
}

void ChatRoomWindow::takeTypedLine() {
  const std::string line = windows_.text(input_);
  if (line.empty()) return;
  windows_.SendMessageA(input_, WM_SETTEXT, 0, textParam(std::string()));
  showLine(screenName_, line);
}

}  // namespace vantro::sim

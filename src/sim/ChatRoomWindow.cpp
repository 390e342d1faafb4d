#include "sim/ChatRoomWindow.h"

#include <algorithm>
#include <cstring>

#include "sim/ClientCodePage.h"
#include "sim/TypedText.h"

namespace vantro::sim {

using namespace platform;

namespace {
constexpr int kRoomIcons = 6;
}

ChatRoomWindow::ChatRoomWindow(WindowSystem& windows, AddressSpace& memory, HWND mdiClient,
                               DWORD processId, const std::string& roomName,
                               const std::vector<std::string>& people, ClientWorld& world,
                               const std::function<double()>& latency)
    : windows_(windows),
      roomName_(roomName),
      world_(world),
      latency_(latency),
      work_(windows.loop()) {
  window_ = windows_.createWindow(
      "AOL Child", roomName, mdiClient, processId,
      [this](HWND, UINT message, WPARAM, LPARAM) { return handleWindow(message); });
  view_ = windows_.createWindow("RICHCNTL", "", window_, processId,
                                [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
                                  return handleView(message, wParam, lParam);
                                });
  input_ = windows_.createWindow(
      "RICHCNTL", "", window_, processId,
      [this](HWND, UINT message, WPARAM wParam, LPARAM) { return handleInput(message, wParam); });
  people_ = std::make_unique<ClientListBox>(windows_, memory, window_, processId, "_AOL_Listbox");
  people_->onDoubleClick = [this](int index) {
    if (onPersonChosen) onPersonChosen(listed_[static_cast<std::size_t>(index)]);
  };
  for (const std::string& person : people) addPerson(person);
  for (int i = 0; i < kRoomIcons; ++i) windows_.createWindow("_AOL_Icon", "", window_, processId);
  windows_.createWindow("_AOL_Static", roomName, window_, processId);
}

ChatRoomWindow::~ChatRoomWindow() {
  people_.reset();
  windows_.DestroyWindow(window_);
}

void ChatRoomWindow::addPerson(const std::string& name) {
  listed_.push_back(name);
  people_->add(inClientCodePage(name));
}

void ChatRoomWindow::removePerson(const std::string& name) {
  auto it = std::find(listed_.begin(), listed_.end(), name);
  if (it == listed_.end()) return;
  // Removal goes by position, since names that differ to the world may look the same once
  // converted; the index is worked out before erase invalidates the iterator.
  people_->removeAt(static_cast<int>(it - listed_.begin()));
  listed_.erase(it);
}

void ChatRoomWindow::showLine(const std::string& name, const std::string& text) {
  // The view receives the line the way a rich edit control is appended to.
  const std::string shownName = inClientCodePage(name);
  const std::string line = shownName + ":\t" + text;
  windows_.SendMessageA(view_, EM_REPLACESEL, 0, textParam(line));
  // The view already holds the line by the time onLine runs.
  if (onLine) onLine(shownName, text);
}

std::optional<LRESULT> ChatRoomWindow::handleWindow(UINT message) {
  if (message != WM_CLOSE || !onClose) return std::nullopt;
  // The copy keeps the function alive while it runs, even if it destroys this object and onClose
  // with it.
  const std::function<void()> close = onClose;
  close();
  return 0;
}

std::string ChatRoomWindow::viewText() const {
  std::string text;
  for (const std::string& shown : viewLines_) {
    // Comparing addresses, not text, finds the first line, so a later line with the same words
    // still gets its line break.
    if (&shown != &viewLines_.front()) text += "\r\n";
    text += shown;
  }
  return text;
}

std::optional<LRESULT> ChatRoomWindow::handleView(UINT message, WPARAM wParam, LPARAM lParam) {
  // The view keeps its lines itself: appending a line costs the same however long the room has
  // talked, and the whole text is put together only when someone reads it.
  switch (message) {
    case EM_REPLACESEL: {
      const char* line = reinterpret_cast<const char*>(lParam);
      viewLines_.emplace_back(line == nullptr ? "" : line);
      if (viewLines_.size() > kViewLines) viewLines_.pop_front();
      return 1;
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      viewLines_.clear();
      std::string_view rest = text == nullptr ? "" : text;
      // A break at the very end adds no empty line, but one in the middle does: "a\r\n\r\nb" gives
      // "a", "" and "b".
      while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        viewLines_.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
      }
      return 1;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(viewText().size());
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      const std::string text = viewText();
      // One byte is kept for the ending zero: with room for 5, an 8-byte text gives 4 bytes, and 4
      // is returned.
      const std::size_t copied = std::min<std::size_t>(wParam - 1, text.size());
      std::memcpy(buffer, text.data(), copied);
      buffer[copied] = '\0';
      return static_cast<LRESULT>(copied);
    }
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> ChatRoomWindow::handleInput(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_CHAR:
      if (wParam == VK_RETURN) {
        // The client takes whatever the box holds when it gets round to it.
        work_.postDelayed(latency_(), [this] { takeTypedLine(); });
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
  // Two quick Enters schedule two calls; the first empties the box and, if nothing was typed in
  // between, the second stops here.
  if (line.empty()) return;
  windows_.SendMessageA(input_, WM_SETTEXT, 0, textParam(std::string()));
  world_.say(line);
}

}  // namespace vantro::sim

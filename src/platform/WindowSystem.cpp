#include "platform/WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace vantro::platform {

namespace {

// Folds only A to Z, so bytes above ASCII must match exactly. The length test keeps the loop
// inside both strings and stops "Edit" from matching "EditBox".
bool sameIgnoringCase(std::string_view a, const char* b) {
  const std::size_t length = std::strlen(b);
  if (a.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Messages whose parameters point at the caller's memory cannot be queued.
bool carriesPointer(UINT message) {
  // The pointer would be read when the loop gets to the message, by which time the caller's buffer
  // may be gone; a new message that carries a pointer must be added here.
  return message == WM_SETTEXT || message == WM_GETTEXT || message == EM_REPLACESEL;
}

}  // namespace

WindowSystem::WindowSystem(EventLoop& loop) : loop_(loop), work_(loop) {}

const WindowSystem::Window* WindowSystem::find(HWND window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowSystem::Window* WindowSystem::find(HWND window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

HWND WindowSystem::createWindow(std::string_view className, std::string_view caption, HWND parent,
                                DWORD processId, MessageHandler handler, bool visible) {
  Window* parentWindow = nullptr;
  if (parent != 0) {
    parentWindow = find(parent);
    if (parentWindow == nullptr) return 0;
  }
  const HWND handle = nextHandle_;
  nextHandle_ += 4;  // handles are never reused, so a stale one finds nothing
  Window window;
  window.className = std::string(className);
  window.text = std::string(caption);
  window.parent = parent;
  window.processId = processId;
  window.visible = visible;
  window.showState = visible ? SW_SHOW : SW_HIDE;
  if (handler) window.handler = std::make_shared<MessageHandler>(std::move(handler));
  windows_.emplace(handle, std::move(window));
  if (parentWindow != nullptr) {
    find(parent)->children.push_back(handle);
  } else {
    topLevel_.push_back(handle);
  }
  return handle;
}

bool WindowSystem::DestroyWindow(HWND window) {
  Window* target = find(window);
  if (target == nullptr) return false;
  // A copy, because each nested call erases its window from target->children while this loop runs.
  const std::vector<HWND> children = target->children;
  for (HWND child : children) DestroyWindow(child);
  // Tell the owner while the window still exists, then take it out of its parent's list.
  if (find(window) == nullptr) return true;
  SendMessageA(window, WM_DESTROY, 0, 0);
  // The WM_DESTROY handler may itself have removed the window, so the earlier pointer cannot be
  // relied on.
  target = find(window);
  if (target == nullptr) return true;
  const HWND parent = target->parent;
  std::vector<HWND>& siblings = parent == 0 ? topLevel_ : find(parent)->children;
  // List entry and table entry go together: FindWindowExA dereferences the lookup of each listed
  // handle.
  std::erase(siblings, window);
  windows_.erase(window);
  return true;
}

std::string WindowSystem::className(HWND window) const {
  const Window* target = find(window);
  return target == nullptr ? std::string() : target->className;
}

std::string WindowSystem::text(HWND window) const {
  const Window* target = find(window);
  return target == nullptr ? std::string() : target->text;
}

std::vector<HWND> WindowSystem::children(HWND parent) const {
  if (parent == 0) return topLevel_;
  const Window* target = find(parent);
  return target == nullptr ? std::vector<HWND>() : target->children;
}

int WindowSystem::addObserver(MessageObserver observer) {
  const int id = nextObserverId_++;
  observers_.emplace_back(id, std::make_shared<MessageObserver>(std::move(observer)));
  return id;
}

void WindowSystem::removeObserver(int id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void WindowSystem::notifyObservers(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (observers_.empty()) return;
  // An observer may add or remove observers; work on a copy.
  const auto observers = observers_;
  // The copied shared pointers keep each callback alive even if it is removed during the round; a
  // removed one is still called this time, and an added one first hears the next message.
  for (const auto& entry : observers) (*entry.second)(window, message, wParam, lParam);
}

const std::vector<HWND>& WindowSystem::siblingsOf(HWND parent) const {
  static const std::vector<HWND> none;
  if (parent == 0) return topLevel_;
  const Window* target = find(parent);
  return target == nullptr ? none : target->children;
}

HWND WindowSystem::FindWindowA(const char* className, const char* caption) const {
  return FindWindowExA(0, 0, className, caption);
}

// Passing each match back as childAfter walks the matches in child order. With children A, B, C,
// childAfter B starts at C; childAfter C, or a handle that is not a child of this parent, gives 0.
HWND WindowSystem::FindWindowExA(HWND parent, HWND childAfter, const char* className,
                                 const char* caption) const {
  if (parent != 0 && find(parent) == nullptr) return 0;
  const std::vector<HWND>& siblings = siblingsOf(parent);
  auto it = siblings.begin();
  if (childAfter != 0) {
    it = std::find(siblings.begin(), siblings.end(), childAfter);
    if (it == siblings.end()) return 0;
    ++it;
  }
  for (; it != siblings.end(); ++it) {
    const Window& candidate = *find(*it);
    if (className != nullptr && !sameIgnoringCase(candidate.className, className)) continue;
    if (caption != nullptr && !sameIgnoringCase(candidate.text, caption)) continue;
    return *it;
  }
  return 0;
}

LRESULT WindowSystem::SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* target = find(window);
  if (target == nullptr) return 0;
  // Hold the handler: it may destroy its own window while it runs.
  const std::shared_ptr<MessageHandler> handler = target->handler;
  std::optional<LRESULT> answer;
  if (handler) answer = (*handler)(window, message, wParam, lParam);
  // defaultProcessing looks the window up again, so a handler that destroys its window and returns
  // nullopt ends in 0.
  const LRESULT result = answer ? *answer : defaultProcessing(window, message, wParam, lParam);
  notifyObservers(window, message, wParam, lParam);
  return result;
}

LRESULT WindowSystem::defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* target = find(window);
  if (target == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      target->text = text == nullptr ? std::string() : std::string(text);
      return 1;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // One byte is kept for the NUL, and the zero check above stops wParam - 1 from wrapping
      // round. For "Hello" and a capacity of 4, three bytes are copied, the buffer holds "Hel" and
      // 3 is returned.
      const std::size_t copied = std::min<std::size_t>(wParam - 1, target->text.size());
      std::memcpy(buffer, target->text.data(), copied);
      buffer[copied] = '\0';
      return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(target->text.size());
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

BOOL WindowSystem::PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (find(window) == nullptr || carriesPointer(message)) return 0;
  // The window may have closed while the message waited; SendMessageA then finds nothing.
  work_.post(
      [this, window, message, wParam, lParam] { SendMessageA(window, message, wParam, lParam); });
  return 1;
}

BOOL WindowSystem::ShowWindow(HWND window, int command) {
  Window* target = find(window);
  if (target == nullptr) return 0;
  const BOOL wasVisible = target->visible ? 1 : 0;
  target->visible = command != SW_HIDE;
  target->showState = command;
  // Sent after both fields are set, so a handler that asks sees the new state. The return value is
  // the window's own earlier flag, whatever its ancestors show.
  SendMessageA(window, WM_SHOWWINDOW, target->visible ? 1 : 0, command);
  return wasVisible;
}

BOOL WindowSystem::IsWindowVisible(HWND window) const {
  // One hidden link in the chain answers 0. Only reaching a shown top-level window answers 1; a
  // handle that is not found ends the loop and answers 0.
  for (const Window* target = find(window); target != nullptr; target = find(target->parent)) {
    if (!target->visible) return 0;
    if (target->parent == 0) return 1;
  }
  return 0;
}

BOOL WindowSystem::IsWindow(HWND window) const {
  return find(window) != nullptr ? 1 : 0;
}

HWND WindowSystem::GetParent(HWND window) const {
  const Window* target = find(window);
  return target == nullptr ? 0 : target->parent;
}

DWORD WindowSystem::GetWindowThreadProcessId(HWND window, DWORD* processId) const {
  const Window* target = find(window);
  // An unknown window writes 0 to the caller's variable instead of leaving it untouched; the
  // returned thread number is 1 for a nonzero process id.
  const DWORD id = target == nullptr ? 0 : target->processId;
  if (processId != nullptr) *processId = id;
  return id == 0 ? 0 : 1;
}

BOOL WindowSystem::GetCursorPos(POINT* point) const {
  if (point == nullptr) return 0;
  *point = cursor_;
  return 1;
}

BOOL WindowSystem::SetCursorPos(int x, int y) {
  cursor_ = POINT{x, y};
  return 1;
}

}  // namespace vantro::platform

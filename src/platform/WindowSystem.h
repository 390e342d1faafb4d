// The window services of the platform: windows with a class, a caption, a parent and ordered
// children, owned by a process, answering messages through their owner's handler. Lookups and
// messages carry the published user32 names and meanings, so the bot drives whatever client
// lives on these services exactly as it would drive a real one. It knows nothing of what any
// window means; the owners (the simulated client, the program's own windows) give them meaning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"
#include "platform/WinTypes.h"

namespace vantro::platform {

class WindowSystem {
 public:
  // A window owner's answer to a message; std::nullopt hands the message to default processing
  // (text get/set, close destroys).
  using MessageHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
  // Sees every message after its target handled it: sent ones at once, posted ones when they are
  // dispatched (the hook of a program that watches another one's windows).
  using MessageObserver = std::function<void(HWND, UINT, WPARAM, LPARAM)>;

  explicit WindowSystem(EventLoop& loop);
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  EventLoop& loop() { return loop_; }

  // --- the owner's side ---
  // Makes a window as the last child of `parent` (0: a top-level window).
  HWND createWindow(std::string_view className, std::string_view caption, HWND parent,
                    DWORD processId, MessageHandler handler = {}, bool visible = true);
  // Destroys a window and its children (children first, each told WM_DESTROY).
  bool DestroyWindow(HWND window);
  std::string className(HWND window) const;
  // The caption as stored, without sending a message.
  std::string text(HWND window) const;
  std::vector<HWND> children(HWND parent) const;

  int addObserver(MessageObserver observer);
  void removeObserver(int id);

  // --- user32 ---
  // Class and caption compare without regard to case; nullptr matches anything.
  HWND FindWindowA(const char* className, const char* caption) const;
  // The next child of `parent` after `childAfter` (0: from the first); parent 0 searches the
  // top-level windows.
  HWND FindWindowExA(HWND parent, HWND childAfter, const char* className,
                     const char* caption) const;
  // Returns after the target handled the message; 0 for no window.
  LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Queues the message on the loop. Messages whose parameters point at memory (text) cannot be
  // posted, as on the original platform: FALSE.
  BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL ShowWindow(HWND window, int command);
  // Nonzero when the window and all its ancestors are shown.
  BOOL IsWindowVisible(HWND window) const;
  BOOL IsWindow(HWND window) const;
  HWND GetParent(HWND window) const;
  DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) const;
  BOOL GetCursorPos(POINT* point) const;
  BOOL SetCursorPos(int x, int y);

 private:
  struct Window {
    std::string className;
    std::string text;
    HWND parent = 0;
    std::vector<HWND> children;
    DWORD processId = 0;
    bool visible = true;
    int showState = SW_SHOW;
    std::shared_ptr<MessageHandler> handler;
  };

  const Window* find(HWND window) const;
  Window* find(HWND window);
  LRESULT defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void notifyObservers(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  const std::vector<HWND>& siblingsOf(HWND parent) const;

  EventLoop& loop_;
  std::unordered_map<HWND, Window> windows_;
  std::vector<HWND> topLevel_;
  HWND nextHandle_ = 0x10010;
  POINT cursor_;
  std::vector<std::pair<int, std::shared_ptr<MessageObserver>>> observers_;
  int nextObserverId_ = 1;
  // The posted messages: none is delivered once the window services are gone.
  OwnedWork work_;
};

// Parameter helpers for the text messages: the text travels as a pointer, as it does there.
inline LPARAM textParam(const std::string& text) {
  return reinterpret_cast<LPARAM>(text.c_str());
}

}  // namespace vantro::platform

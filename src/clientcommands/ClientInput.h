// The mouse and key input the client commands give the client's windows, sent (returning once the
// window has handled it) or posted (queued): a click is the left button going down and up, a key
// press the key going down and up, both with no other parameters.
#pragma once

#include "platform/WindowSystem.h"

namespace vantro::clientcommands {

inline void sendClick(platform::WindowSystem& windows, platform::HWND window) {
  windows.SendMessageA(window, platform::WM_LBUTTONDOWN, 0, 0);
  windows.SendMessageA(window, platform::WM_LBUTTONUP, 0, 0);
}

inline void postClick(platform::WindowSystem& windows, platform::HWND window) {
  windows.PostMessageA(window, platform::WM_LBUTTONDOWN, 0, 0);
  windows.PostMessageA(window, platform::WM_LBUTTONUP, 0, 0);
}

inline void sendKey(platform::WindowSystem& windows, platform::HWND window, platform::WPARAM key) {
  windows.SendMessageA(window, platform::WM_KEYDOWN, key, 0);
  windows.SendMessageA(window, platform::WM_KEYUP, key, 0);
}

inline void postKey(platform::WindowSystem& windows, platform::HWND window, platform::WPARAM key) {
  windows.PostMessageA(window, platform::WM_KEYDOWN, key, 0);
  windows.PostMessageA(window, platform::WM_KEYUP, key, 0);
}

inline void setText(platform::WindowSystem& windows, platform::HWND window,
                    const std::string& text) {
  windows.SendMessageA(window, platform::WM_SETTEXT, 0, platform::textParam(text));
}

}  // namespace vantro::clientcommands

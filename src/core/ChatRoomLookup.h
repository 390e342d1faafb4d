// Recognising the client's chat room among its windows: an "AOL Child" of the main window's MDI
// client that holds a text control, the people list, at least five icons and a status line.
// These lookups never let events run; they only read the window tree as it stands.
#pragma once

#include "platform/WindowSystem.h"

namespace vantro::core {

// The client's MDI client window (the parent of its child windows), or 0.
platform::HWND findClientMdiNow(const platform::WindowSystem& windows);
bool isChatRoomWindow(const platform::WindowSystem& windows, platform::HWND candidate);
// The first chat room in child order, or 0.
platform::HWND findChatRoomNow(const platform::WindowSystem& windows);

}  // namespace vantro::core

// The IM client's window model: its buddy list window (whose caption starts with the signed-on
// screen name), its instant message windows and its sign-on dialog, found by class and caption
// and driven through window messages only, like the chat client (ClientWindows, whose one
// bounded wait it uses).
#pragma once

#include <string>

#include "client/ClientWindows.h"
#include "platform/WindowSystem.h"

namespace vantro::client {

class ImClientWindows {
 public:
  ImClientWindows(platform::WindowSystem& windows, ClientWindows& client);

  // --- finders (0 when not found) ---
  platform::HWND FindImBuddyList() const;
  // The first instant message window.
  platform::HWND FindImMessageWindow() const;
  platform::HWND FindImSignOnDialog() const;

  // --- readers ---
  // The screen name the buddy list's caption starts with (the text before its first "'");
  // "not signed on" without a buddy list. Throws (a failing step) for a caption without "'".
  std::string AimScreenName();
  bool AimIsRunning() const { return FindImBuddyList() != 0; }
  // Whether `window` is a message window with `screenName` (blanks and case not counted).
  bool isMessageWindowWith(platform::HWND window, const std::string& screenName);

  // --- actions ---
  // Sends `message` to `screenName`: in the open message window with that person, or in a new
  // one opened from the buddy list. False when no message window showed within the window bound.
  bool SendAimIm(const std::string& screenName, const std::string& message);
  // Waits until the sign-on dialog shows; 0 when it did not within the window bound.
  platform::HWND waitForSignOnDialog();
  // Types the screen name and the password into the dialog and presses Enter on the password.
  void signOn(platform::HWND dialog, const std::string& screenName, const std::string& password);

 private:
  void setText(platform::HWND window, const std::string& text);
  void click(platform::HWND window);
  // Writes into a message window's writing box and presses its send button.
  void writeAndSend(platform::HWND window, const std::string& message);

  platform::WindowSystem& windows_;
  ClientWindows& client_;
};

}  // namespace vantro::client

#include "client/ImClientWindows.h"

#include <algorithm>
#include <stdexcept>

#include "client/ImClientClasses.h"
#include "platform/CaseFolding.h"

namespace vantro::client {

using namespace platform;

namespace {

// A name as the IM client compares it: without blanks, in lower case.
std::string squeezedLower(std::string text) {
  std::erase(text, ' ');
  return lowerCase(text);
}

}  // namespace

ImClientWindows::ImClientWindows(WindowSystem& windows, ClientWindows& client)
    : windows_(windows), client_(client) {}

HWND ImClientWindows::FindImBuddyList() const {
  return windows_.FindWindowA(kImBuddyListClass, nullptr);
}

HWND ImClientWindows::FindImMessageWindow() const {
  return windows_.FindWindowA(kImMessageClass, nullptr);
}

HWND ImClientWindows::FindImSignOnDialog() const {
  return windows_.FindWindowA(kImSignOnClass, kImSignOnCaption);
}

std::string ImClientWindows::AimScreenName() {
  const HWND buddyList = FindImBuddyList();
  if (buddyList == 0) return kImNotSignedOn;
  const std::string caption = client_.WindowCaption(buddyList);
  // The first quote ends the name: "Ann Lee's Buddy List" gives "Ann Lee".
  const std::size_t quote = caption.find('\'');
  if (quote == std::string::npos) throw std::runtime_error("buddy list caption without a name");
  return caption.substr(0, quote);
}

bool ImClientWindows::isMessageWindowWith(HWND window, const std::string& screenName) {
  // "Ann Lee - Instant Message" reduces to "annlee-instantmessage", which matches "AnnLee". The
  // whole caption is compared, so "Ann" does not match it.
  return window != 0 && squeezedLower(client_.WindowCaption(window)) ==
                            squeezedLower(screenName) + kImMessageCaptionEnd;
}

// True means the message was written and the button clicked, not that it was delivered.
bool ImClientWindows::SendAimIm(const std::string& screenName, const std::string& message) {
  HWND window = FindImMessageWindow();
  if (isMessageWindowWith(window, screenName)) {
    writeAndSend(window, message);
    return true;
  }
  const HWND tabs = windows_.FindWindowExA(FindImBuddyList(), 0, kImTabGroupClass, nullptr);
  click(tabs == 0 ? 0 : windows_.FindWindowExA(tabs, 0, kImIconButtonClass, nullptr));
  const bool shown = client_.waitForWindow([&] {
    window = FindImMessageWindow();
    return window != 0;
  });
  if (!shown) return false;
  const HWND combo = windows_.FindWindowExA(window, 0, kImRecipientComboClass, nullptr);
  setText(combo == 0 ? 0 : windows_.FindWindowExA(combo, 0, kImEditClass, nullptr), screenName);
  writeAndSend(window, message);
  return true;
}

HWND ImClientWindows::waitForSignOnDialog() {
  HWND dialog = 0;
  // The wait's own result is not needed, as the dialog is still 0 when time runs out.
  client_.waitForWindow([&] {
    dialog = FindImSignOnDialog();
    return dialog != 0;
  });
  return dialog;
}

void ImClientWindows::signOn(HWND dialog, const std::string& screenName,
                             const std::string& password) {
  const HWND combo = windows_.FindWindowExA(dialog, 0, kImComboBoxClass, nullptr);
  setText(combo == 0 ? 0 : windows_.FindWindowExA(combo, 0, kImEditClass, nullptr), screenName);
  client_.pumpEvents();
  // The search covers direct children only, so it passes over the edit box inside the combo box
  // and finds the password's.
  const HWND passwordBox = windows_.FindWindowExA(dialog, 0, kImEditClass, nullptr);
  setText(passwordBox, password);
  // Posted, so this returns without waiting for the client to sign on.
  windows_.PostMessageA(passwordBox, WM_KEYDOWN, VK_RETURN, 0);
  windows_.PostMessageA(passwordBox, WM_KEYUP, VK_RETURN, 0);
}

void ImClientWindows::setText(HWND window, const std::string& text) {
  // A control that was not found is skipped quietly.
  if (window != 0) windows_.SendMessageA(window, WM_SETTEXT, 0, textParam(text));
}

void ImClientWindows::click(HWND window) {
  windows_.SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
  windows_.SendMessageA(window, WM_LBUTTONUP, 0, 0);
}

void ImClientWindows::writeAndSend(HWND window, const std::string& message) {
  setText(client_.childNumber(window, kImTextClass, kImWritingBox), message);
  click(windows_.FindWindowExA(window, 0, kImIconButtonClass, nullptr));
}

}  // namespace vantro::client

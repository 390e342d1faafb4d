/*
 * Holds one conversation, whose state lives in the window texts: the person, the lines so far and
 * the text being written are read back from the controls when needed. Sent and received lines both
 * go through append.
 */
#include "sim/ImMessageWindow.h"

namespace vantro::sim {

using namespace platform;

ImMessageWindow::ImMessageWindow(WindowSystem& windows, DWORD processId, const std::string& person,
                                 const std::string& ownName)
    : windows_(windows), ownName_(ownName) {
  window_ = windows_.createWindow("AIM_IMessage",
                                  person.empty() ? std::string(kNewCaption) : person + kCaptionEnd,
                                  0, processId);
  const HWND combo = windows_.createWindow("_Oscar_PersistantCombo", "", window_, processId);
  person_ = windows_.createWindow("Edit", person, combo, processId);
  // The two text windows share a class, so the order of creation tells them apart: the
  // conversation first, the writing box second.
  conversation_ = windows_.createWindow("WndAte32Class", "", window_, processId);
  writing_ = windows_.createWindow("WndAte32Class", "", window_, processId);
  windows_.createWindow("_Oscar_IconBtn", "Send", window_, processId,
                        [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                          if (message != WM_LBUTTONUP) return std::nullopt;
                          send();
                          return 0;
                        });
}

ImMessageWindow::~ImMessageWindow() {
  windows_.DestroyWindow(window_);
}

void ImMessageWindow::received(const std::string& text) {
  append(windows_.text(person_), text);
}

void ImMessageWindow::send() {
  // Read from the box and not from the constructor's argument, so a name typed into a new window
  // counts.
  const std::string person = windows_.text(person_);
  const std::string text = windows_.text(writing_);
  // With either one missing nothing is sent, and what was written stays in the box.
  if (person.empty() || text.empty()) return;
  // Once sent, the window is the conversation with that person.
  windows_.SendMessageA(window_, WM_SETTEXT, 0, textParam(person + kCaptionEnd));
  append(ownName_, text);
  windows_.SendMessageA(writing_, WM_SETTEXT, 0, textParam(std::string()));
  // Called last, when the line is already shown and the writing box is empty.
  if (onSend) onSend(person, text);
}

void ImMessageWindow::append(const std::string& name, const std::string& text) {
  const std::string before = windows_.text(conversation_);
  const std::string line = name + ": " + text;
  // The whole text is read and set again with the line at its end: "ann: hi" followed by "yo" from
  // bob gives "ann: hi" and "bob: yo" on two lines. The first line gets no line break before it.
  windows_.SendMessageA(conversation_, WM_SETTEXT, 0,
                        textParam(before.empty() ? line : before + "\n" + line));
}

}  // namespace vantro::sim

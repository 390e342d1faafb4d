// An instant message window of the IM client: a top-level "AIM_IMessage" captioned
// person + " - Instant Message" ("Instant Message" while a new one has no person yet), with an
// "_Oscar_PersistantCombo" whose "Edit" holds the person, two "WndAte32Class" texts (the
// conversation, then the message being written) and an "_Oscar_IconBtn" that sends: the written
// message goes to the person in the box (`onSend`), joins the conversation and the box empties.
// Nothing is sent without a person or a message.
#pragma once

#include <functional>
#include <string>

#include "platform/WindowSystem.h"

namespace vantro::sim {

class ImMessageWindow {
 public:
  static constexpr const char* kCaptionEnd = " - Instant Message";
  static constexpr const char* kNewCaption = "Instant Message";

  // `person` empty: a new window, not addressed yet.
  ImMessageWindow(platform::WindowSystem& windows, platform::DWORD processId,
                  const std::string& person, const std::string& ownName);
  ~ImMessageWindow();
  ImMessageWindow(const ImMessageWindow&) = delete;
  ImMessageWindow& operator=(const ImMessageWindow&) = delete;

  platform::HWND window() const { return window_; }
  // A line said by the other person shows in the conversation.
  void received(const std::string& text);
  std::string conversation() const { return windows_.text(conversation_); }

  std::function<void(const std::string& person, const std::string& text)> onSend;

 private:
  void send();
  void append(const std::string& name, const std::string& text);

  platform::WindowSystem& windows_;
  std::string ownName_;
  platform::HWND window_ = 0;
  platform::HWND person_ = 0;
  platform::HWND conversation_ = 0;
  platform::HWND writing_ = 0;
};

}  // namespace vantro::sim

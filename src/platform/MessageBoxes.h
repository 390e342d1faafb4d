// The message box service: a modal question with a fixed set of buttons and an icon, answered
// by the person (or by a script in tests and scenarios). Callers depend only on this interface;
// it must not know how a box is shown (terminal, Qt, scripted) and shows no box by itself.
#pragma once

#include <string>
#include <string_view>

namespace vantro::platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxIcon { None, Question, Exclamation, Information, Critical };
enum class MessageBoxAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns the button chosen; always one of the box's own buttons.
  virtual MessageBoxAnswer show(const std::string& text, const std::string& title,
                                MessageBoxButtons buttons, MessageBoxIcon icon) = 0;
};

// Whether a box with these buttons can give this answer.
inline bool hasButton(MessageBoxButtons buttons, MessageBoxAnswer answer) {
  switch (answer) {
    case MessageBoxAnswer::Ok:
      return buttons == MessageBoxButtons::Ok || buttons == MessageBoxButtons::OkCancel;
    case MessageBoxAnswer::Cancel:
      return buttons == MessageBoxButtons::OkCancel || buttons == MessageBoxButtons::YesNoCancel;
    case MessageBoxAnswer::Yes:
    case MessageBoxAnswer::No:
      return buttons == MessageBoxButtons::YesNo || buttons == MessageBoxButtons::YesNoCancel;
  }
  return false;
}

inline std::string_view buttonsName(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return "ok";
    case MessageBoxButtons::OkCancel:
      return "ok-cancel";
    case MessageBoxButtons::YesNo:
      return "yes-no";
    case MessageBoxButtons::YesNoCancel:
      return "yes-no-cancel";
  }
  return "ok";
}

inline std::string_view answerName(MessageBoxAnswer answer) {
  switch (answer) {
    case MessageBoxAnswer::Ok:
      return "ok";
    case MessageBoxAnswer::Cancel:
      return "cancel";
    case MessageBoxAnswer::Yes:
      return "yes";
    case MessageBoxAnswer::No:
      return "no";
  }
  return "ok";
}

}  // namespace vantro::platform

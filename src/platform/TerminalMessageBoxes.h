// Message boxes on a pair of text streams, for the terminal front end and for tests: the box is
// printed (title, icon, text, choices) and the answer read as a line. It must not touch any
// stream but the two it was given, nor return an answer that is not one of the box's buttons.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/MessageBoxes.h"

namespace vantro::platform {

// Accepted answers, without regard to case and blanks: y/yes, n/no, o/ok, c/cancel, each only
// where the box has that button; anything else asks again. At the end of the input an Ok box
// answers Ok, and every other box takes its safe way out: No for Yes/No, Cancel for Ok/Cancel and
// Yes/No/Cancel. A line that answers nothing is handed to the owner's handler when there is one
// (a front end sends it on, so nothing typed is lost) before the box asks again.
class TerminalMessageBoxes : public MessageBoxes {
 public:
  // Where the answers come from: the next line typed, or nullopt at the end of the input.
  using LineSource = std::function<std::optional<std::string>()>;

  TerminalMessageBoxes(LineSource readLine, std::ostream& out)
      : readLine_(std::move(readLine)), out_(out) {}
  TerminalMessageBoxes(std::istream& in, std::ostream& out);

  MessageBoxAnswer show(const std::string& text, const std::string& title,
                        MessageBoxButtons buttons, MessageBoxIcon icon) override;

  // Where a line that answers nothing goes; without a handler it is passed over.
  void setOtherLines(std::function<void(const std::string&)> handler) {
    otherLines_ = std::move(handler);
  }

 private:
  LineSource readLine_;
  std::function<void(const std::string&)> otherLines_;
  std::ostream& out_;
};

}  // namespace vantro::platform

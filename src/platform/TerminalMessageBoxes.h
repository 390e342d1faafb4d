// Message boxes on a pair of text streams, for the terminal front end and for tests: the box is
// printed (title, icon, text, choices) and the answer read as a line. It must not touch any
// stream but the two it was given, nor return an answer that is not one of the box's buttons.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/MessageBoxes.h"

namespace vantro::platform {

// The answers a box takes, as the terminal offers them: "[y/n]", "[ok/cancel]", ...
std::string_view answerChoices(MessageBoxButtons buttons);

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

  // Told of every line that answered nothing (the box asks again), with the box's text and the
  // choices it offers ("[y/n]"), so a front end can say why the line went nowhere.
  using NoAnswer = std::function<void(const std::string& line, const std::string& text,
                                      std::string_view choices)>;
  void setOnNoAnswer(NoAnswer handler) { onNoAnswer_ = std::move(handler); }
  // Where a line that answers nothing goes; without a handler it is passed over.
  void setOtherLines(std::function<void(const std::string&)> handler) {
    otherLines_ = std::move(handler);
  }

 private:
  LineSource readLine_;
  std::function<void(const std::string&)> otherLines_;
  std::ostream& out_;
  NoAnswer onNoAnswer_;
};

}  // namespace vantro::platform

#include "platform/TerminalMessageBoxes.h"

#include <optional>
#include <string_view>

#include "platform/Text.h"

namespace vantro::platform {

namespace {

std::string_view iconLabel(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::None:
      return "";
    case MessageBoxIcon::Question:
      return "(?) ";
    case MessageBoxIcon::Exclamation:
      return "(!) ";
    case MessageBoxIcon::Information:
      return "(i) ";
    case MessageBoxIcon::Critical:
      return "(x) ";
  }
  return "";
}

}  // namespace

std::string_view answerChoices(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return "[ok]";
    case MessageBoxButtons::OkCancel:
      return "[ok/cancel]";
    case MessageBoxButtons::YesNo:
      return "[y/n]";
    case MessageBoxButtons::YesNoCancel:
      return "[y/n/c]";
  }
  return "[ok]";
}

namespace {

std::optional<MessageBoxAnswer> parseAnswer(std::string_view line) {
  const std::string word = toLowerAscii(trimBlanks(line));
  if (word == "y" || word == "yes") return MessageBoxAnswer::Yes;
  if (word == "n" || word == "no") return MessageBoxAnswer::No;
  if (word == "o" || word == "ok") return MessageBoxAnswer::Ok;
  if (word == "c" || word == "cancel") return MessageBoxAnswer::Cancel;
  return std::nullopt;
}

// Decides for a person who can no longer answer; asking again would loop forever, since the source
// has nothing more to give.
MessageBoxAnswer answerAtEndOfInput(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return MessageBoxAnswer::Ok;
    case MessageBoxButtons::OkCancel:
      return MessageBoxAnswer::Cancel;
    case MessageBoxButtons::YesNo:
      return MessageBoxAnswer::No;
    case MessageBoxButtons::YesNoCancel:
      return MessageBoxAnswer::Cancel;
  }
  return MessageBoxAnswer::Cancel;
}

}  // namespace

// The lambda holds `in` by reference and out_ is a reference too, so both streams must outlive
// this object.
TerminalMessageBoxes::TerminalMessageBoxes(std::istream& in, std::ostream& out)
    : TerminalMessageBoxes(
          [&in]() -> std::optional<std::string> {
            std::string line;
            if (!std::getline(in, line)) return std::nullopt;
            return line;
          },
          out) {}

MessageBoxAnswer TerminalMessageBoxes::show(const std::string& text, const std::string& title,
                                            MessageBoxButtons buttons, MessageBoxIcon icon) {
  out_ << "== " << title << " ==\n" << iconLabel(icon) << text << '\n';
  for (;;) {
    out_ << answerChoices(buttons) << ' ' << std::flush;
    std::optional<std::string> line = readLine_();
    if (!line) {
      const MessageBoxAnswer answer = answerAtEndOfInput(buttons);
      out_ << '\n';
      return answer;
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    if (const std::optional<MessageBoxAnswer> answer = parseAnswer(*line);
        answer && hasButton(buttons, *answer)) {
      return *answer;
    }
    if (onNoAnswer_) onNoAnswer_(*line, text, answerChoices(buttons));
    if (otherLines_) otherLines_(*line);
  }
}

}  // namespace vantro::platform

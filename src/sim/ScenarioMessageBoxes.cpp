#include "sim/ScenarioMessageBoxes.h"

#include "sim/QuotedText.h"

namespace vantro::sim {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

namespace {

bool offers(MessageBoxButtons buttons, MessageBoxAnswer answer) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return answer == MessageBoxAnswer::Ok;
    case MessageBoxButtons::OkCancel:
      return answer == MessageBoxAnswer::Ok || answer == MessageBoxAnswer::Cancel;
    case MessageBoxButtons::YesNo:
      return answer == MessageBoxAnswer::Yes || answer == MessageBoxAnswer::No;
    case MessageBoxButtons::YesNoCancel:
      return answer != MessageBoxAnswer::Ok;
  }
  return false;
}

MessageBoxAnswer firstButton(MessageBoxButtons buttons) {
  return buttons == MessageBoxButtons::Ok || buttons == MessageBoxButtons::OkCancel
             ? MessageBoxAnswer::Ok
             : MessageBoxAnswer::Yes;
}

}  // namespace

void ScenarioMessageBoxes::addRule(std::string prefix, MessageBoxAnswer answer) {
  rules_.emplace_back(std::move(prefix), answer);
}

MessageBoxAnswer ScenarioMessageBoxes::show(const std::string& text, const std::string& /*title*/,
                                            MessageBoxButtons buttons,
                                            platform::MessageBoxIcon /*icon*/) {
  MessageBoxAnswer answer = firstButton(buttons);
  std::size_t longest = 0;
  bool matched = false;
  for (const auto& [prefix, reply] : rules_) {
    if (text.compare(0, prefix.size(), prefix) != 0 || !offers(buttons, reply)) continue;
    if (!matched || prefix.size() >= longest) {
      matched = true;
      longest = prefix.size();
      answer = reply;
    }
  }
  transcript_.event("msgbox " + quotedWord(text) + " " +
                    std::string(platform::buttonsName(buttons)) + " -> " +
                    std::string(platform::answerName(answer)));
  return answer;
}

}  // namespace vantro::sim

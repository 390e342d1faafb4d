#include "scenario/ScenarioMessageBoxes.h"

#include "sim/QuotedText.h"

namespace vantro::scenario {

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

namespace {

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
    if (text.compare(0, prefix.size(), prefix) != 0 || !platform::hasButton(buttons, reply))
      continue;
    if (!matched || prefix.size() >= longest) {
      matched = true;
      longest = prefix.size();
      answer = reply;
    }
  }
  transcript_.event("msgbox " + sim::quotedWord(text) + " " +
                    std::string(platform::buttonsName(buttons)) + " -> " +
                    std::string(platform::answerName(answer)));
  return answer;
}

}  // namespace vantro::scenario

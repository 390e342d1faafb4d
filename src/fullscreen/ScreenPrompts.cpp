#include "fullscreen/ScreenPrompts.h"

#include "fullscreen/StatusLine.h"

namespace vantro::fullscreen {

using platform::MessageBoxAnswer;

bool ScreenPrompts::key(char32_t key) {
  if (open_.empty()) return false;
  Open& top = *open_.back();
  const std::optional<MessageBoxAnswer> answer = answerForKey(key, top.buttons);
  if (!answer) return false;
  top.answer = answer;
  return true;
}

void ScreenPrompts::showTop() {
  view_.setPrompt(open_.empty() ? std::nullopt : std::optional<std::string>(open_.back()->prompt));
}

MessageBoxAnswer ScreenPrompts::show(const std::string& text, const std::string& title,
                                     platform::MessageBoxButtons buttons,
                                     platform::MessageBoxIcon) {
  for (const auto& [prefix, answer] : presets_) {
    if (text.compare(0, prefix.size(), prefix) == 0 && platform::hasButton(buttons, answer)) {
      note_("* " + title + ": " + text + " " + std::string(platform::answerName(answer)));
      return answer;
    }
  }
  Open box{promptText(text, title, buttons), buttons, std::nullopt};
  open_.push_back(&box);
  showTop();
  // Taken off again however the wait ends (the program may end inside it).
  struct Close {
    ScreenPrompts& prompts;
    ~Close() {
      prompts.open_.pop_back();
      prompts.showTop();
    }
  } close{*this};
  loop_.waitUntil(std::nullopt, [&box] { return box.answer.has_value(); });
  return *box.answer;
}

}  // namespace vantro::fullscreen

#include "fullscreen/TabCompletion.h"

#include "fullscreen/TextCells.h"
#include "program/Completion.h"

namespace vantro::fullscreen {

namespace {

constexpr char32_t kTab = 9;
// Matches named at most on the event line; the rest are counted.
constexpr std::size_t kNamedAtMost = 20;

}  // namespace

bool TabCompletion::press(const Key& key) {
  if (key.special != SpecialKey::None || key.character != kTab) return false;
  const std::u32string& text = editor_.text();
  const std::string before = encodeUtf8(std::u32string_view(text).substr(0, editor_.cursor()));
  const std::string after = encodeUtf8(std::u32string_view(text).substr(editor_.cursor()));
  const program::Completion done = program::complete(
      before + after, before.size(), sources_.prefix(), sources_.commandWords(), sources_.nicks());
  if (done.written != done.typed) {
    for (std::size_t i = decodeUtf8(done.typed).size(); i > 0; --i) editor_.backspace();
    editor_.insertUtf8(done.written);
  }
  if (!done.candidates.empty()) {
    std::string named;
    for (std::size_t i = 0; i < done.candidates.size() && i < kNamedAtMost; ++i) {
      named += (i == 0 ? "" : " ") + done.candidates[i];
    }
    if (done.candidates.size() > kNamedAtMost) {
      named += " (+" + std::to_string(done.candidates.size() - kNamedAtMost) + " more)";
    }
    sources_.tell(std::to_string(done.candidates.size()) + " matches: " + named);
  }
  return true;
}

}  // namespace vantro::fullscreen

#include "fullscreen/Keyboard.h"

namespace vantro::fullscreen {

namespace {

constexpr char32_t kCtrlA = 1;
constexpr char32_t kCtrlB = 2;
constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlD = 4;
constexpr char32_t kCtrlE = 5;
constexpr char32_t kCtrlF = 6;
constexpr char32_t kCtrlH = 8;
constexpr char32_t kCtrlK = 11;
constexpr char32_t kCtrlL = 12;
constexpr char32_t kCtrlU = 21;
constexpr char32_t kCtrlW = 23;
constexpr char32_t kEscape = 27;
constexpr char32_t kDelete = 127;

}  // namespace

void Keyboard::press(const Key& key) {
  if (paste_) {
    pasteKey(key);
    return;
  }
  if (key.special == SpecialKey::PasteStart) {
    escape_ = false;
    paste_.emplace(pasteCharacters_);
    return;
  }
  if (key.special == SpecialKey::None) {
    character(key.character);
  } else {
    escape_ = false;
    special(key.special);
  }
}

void Keyboard::pasteKey(const Key& key) {
  if (key.special == SpecialKey::PasteEnd) {
    endPaste();
    return;
  }
  char32_t c = key.character;
  if (key.special == SpecialKey::Enter) {
    c = U'\r';
  } else if (key.special != SpecialKey::None) {
    return;  // a key sequence inside pasted text is no key
  }
  if (!paste_->add(c)) {
    // A full block goes on as one, and the paste goes on in the next.
    endPaste();
    paste_.emplace(pasteCharacters_);
    paste_->add(c);
  }
}

void Keyboard::endPaste() {
  if (!paste_) return;
  const PastedBlock block = std::move(*paste_);
  paste_.reset();
  if (block.empty()) return;
  if (hooks_.pasted) {
    hooks_.pasted(block);
  } else {
    paste(block);
  }
}

void Keyboard::paste(const PastedBlock& block) {
  const auto& pieces = block.pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    editor_.insert(pieces[i]);
    const bool lineBreak = i + 1 < pieces.size();
    if (lineBreak && !editor_.empty()) hooks_.send(editor_.submit());
  }
}

void Keyboard::special(SpecialKey key) {
  switch (key) {
    case SpecialKey::Left:
      editor_.left();
      break;
    case SpecialKey::Right:
      editor_.right();
      break;
    case SpecialKey::Home:
      editor_.home();
      break;
    case SpecialKey::End:
      editor_.end();
      break;
    case SpecialKey::CtrlLeft:
      editor_.wordLeft();
      break;
    case SpecialKey::CtrlRight:
      editor_.wordRight();
      break;
    case SpecialKey::Delete:
      editor_.deleteForward();
      break;
    case SpecialKey::Backspace:
      editor_.backspace();
      break;
    case SpecialKey::Up:
      editor_.historyUp();
      break;
    case SpecialKey::Down:
      editor_.historyDown();
      break;
    case SpecialKey::PageUp:
      room_.pageUp(hooks_.pageRows());
      break;
    case SpecialKey::PageDown:
      room_.pageDown(hooks_.pageRows());
      break;
    case SpecialKey::Enter:
      character(U'\r');
      break;
    case SpecialKey::Resize:
      hooks_.resized();
      break;
    case SpecialKey::None:
    case SpecialKey::Other:
    case SpecialKey::PasteStart:
    case SpecialKey::PasteEnd:
      break;
  }
}

void Keyboard::character(char32_t c) {
  if (c == kCtrlC) {
    hooks_.leave();
    return;
  }
  const bool alt = escape_;
  if (alt) {
    escape_ = false;
    // A waiting box's key with Alt answers it whatever the line holds.
    if (hooks_.promptWaiting() && hooks_.answerPrompt(c)) return;
    if (c == U'b') {
      editor_.wordLeft();
      return;
    }
    if (c == U'f') {
      editor_.wordRight();
      return;
    }
  }
  // On an empty line a waiting box's key answers it; once the person is writing a line, every key
  // is the line's, so nothing typed goes astray.
  if (editor_.empty() && hooks_.promptWaiting() && hooks_.answerPrompt(c)) return;
  switch (c) {
    case U'\r':
    case U'\n':
      if (!editor_.empty()) hooks_.send(editor_.submit());
      return;
    case kCtrlD:
      // As at a shell: on an empty line it ends the input, otherwise it deletes.
      if (editor_.empty()) {
        hooks_.endInput();
      } else {
        editor_.deleteForward();
      }
      return;
    case kCtrlA:
      editor_.home();
      return;
    case kCtrlE:
      editor_.end();
      return;
    case kCtrlB:
      editor_.left();
      return;
    case kCtrlF:
      editor_.right();
      return;
    case kCtrlK:
      editor_.deleteToEnd();
      return;
    case kCtrlU:
      editor_.deleteToStart();
      return;
    case kCtrlW:
      editor_.deleteWordBack();
      return;
    case kCtrlH:
    case kDelete:
      editor_.backspace();
      return;
    case kCtrlL:
      hooks_.repaintAll();
      return;
    case kEscape:
      escape_ = true;
      return;
    default:
      editor_.insert(std::u32string(1, c));
      return;
  }
}

}  // namespace vantro::fullscreen

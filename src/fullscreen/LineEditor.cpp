#include "fullscreen/LineEditor.h"

#include "fullscreen/TextCells.h"

namespace vantro::fullscreen {

namespace {

bool isBlank(char32_t c) {
  return c == U' ';
}

}  // namespace

void LineEditor::insert(std::u32string_view text) {
  std::u32string clean;
  clean.reserve(text.size());
  for (char32_t c : text) {
    if (c == U'\t') {
      clean.push_back(U' ');
    } else if (c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0)) {
      clean.push_back(c);
    }
  }
  text_.insert(cursor_, clean);
  cursor_ += clean.size();
}

void LineEditor::insertUtf8(std::string_view text) {
  insert(decodeUtf8(text));
}

void LineEditor::left() {
  if (cursor_ > 0) --cursor_;
}

void LineEditor::right() {
  if (cursor_ < text_.size()) ++cursor_;
}

void LineEditor::home() {
  cursor_ = 0;
}

void LineEditor::end() {
  cursor_ = text_.size();
}

void LineEditor::wordLeft() {
  while (cursor_ > 0 && isBlank(text_[cursor_ - 1])) --cursor_;
  while (cursor_ > 0 && !isBlank(text_[cursor_ - 1])) --cursor_;
}

void LineEditor::wordRight() {
  while (cursor_ < text_.size() && isBlank(text_[cursor_])) ++cursor_;
  while (cursor_ < text_.size() && !isBlank(text_[cursor_])) ++cursor_;
}

void LineEditor::deleteForward() {
  if (cursor_ < text_.size()) text_.erase(cursor_, 1);
}

void LineEditor::backspace() {
  if (cursor_ == 0) return;
  --cursor_;
  text_.erase(cursor_, 1);
}

void LineEditor::deleteWordBack() {
  const std::size_t from = cursor_;
  wordLeft();
  text_.erase(cursor_, from - cursor_);
}

void LineEditor::deleteToStart() {
  text_.erase(0, cursor_);
  cursor_ = 0;
}

void LineEditor::deleteToEnd() {
  text_.erase(cursor_);
}

void LineEditor::historyUp() {
  if (historyAt_ == 0) return;
  if (historyAt_ == history_.size()) draft_ = text_;
  recall(historyAt_ - 1);
}

void LineEditor::historyDown() {
  if (historyAt_ >= history_.size()) return;
  if (historyAt_ + 1 == history_.size()) {
    historyAt_ = history_.size();
    text_ = draft_;
    cursor_ = text_.size();
    return;
  }
  recall(historyAt_ + 1);
}

void LineEditor::recall(std::size_t index) {
  historyAt_ = index;
  text_ = history_[index];
  cursor_ = text_.size();
}

std::string LineEditor::submit() {
  std::string line = utf8();
  if (!text_.empty() && historyLimit_ > 0 && (history_.empty() || history_.back() != text_)) {
    history_.push_back(text_);
    while (history_.size() > historyLimit_) history_.pop_front();
  }
  text_.clear();
  draft_.clear();
  cursor_ = 0;
  historyAt_ = history_.size();
  return line;
}

std::string LineEditor::utf8() const {
  return encodeUtf8(text_);
}

InputView inputView(std::u32string_view text, std::size_t cursor, int width) {
  InputView view;
  if (width <= 0) return view;
  // The cursor needs a column of its own at the end of the line.
  const int room = width - 1;
  std::size_t first = 0;
  int beforeCursor = textColumns(text.substr(0, cursor));
  // Scroll by half a row at a time, so typing on does not move the text at every key.
  const int step = width / 2 > 0 ? width / 2 : 1;
  while (beforeCursor > room && first < cursor) {
    int dropped = 0;
    while (dropped < step && first < cursor) {
      dropped += charColumns(text[first]);
      ++first;
    }
    beforeCursor -= dropped;
  }
  view.visible = fitColumns(text.substr(first), width);
  view.cursorColumn = beforeCursor;
  return view;
}

}  // namespace vantro::fullscreen

// The line being typed at the bottom of the full screen: the text, the cursor, the editing keys
// and the history of lines sent. It works in code points, so a cursor never stands inside a
// multi-byte character; what it hands out is UTF-8.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace vantro::fullscreen {

class LineEditor {
 public:
  // Keeps the last `historyLimit` lines sent.
  explicit LineEditor(std::size_t historyLimit) : historyLimit_(historyLimit) {}

  // Typed or pasted text goes in at the cursor; a tab becomes a blank, other control characters
  // are dropped (Enter is the caller's to handle).
  void insert(std::u32string_view text);
  void insertUtf8(std::string_view text);

  void left();
  void right();
  void home();
  void end();
  // To the start of this or the previous word / past the end of this or the next word.
  void wordLeft();
  void wordRight();
  void deleteForward();
  void backspace();
  void deleteWordBack();
  void deleteToStart();
  void deleteToEnd();

  // Walks the history; a line being typed is kept and comes back below the newest entry.
  void historyUp();
  void historyDown();

  // The line as UTF-8, the editor emptied; a line that is not empty is kept in the history
  // (once, when it repeats the newest entry).
  std::string submit();

  const std::u32string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  bool empty() const { return text_.empty(); }
  std::string utf8() const;

 private:
  void recall(std::size_t index);

  std::u32string text_;
  std::size_t cursor_ = 0;
  std::size_t historyLimit_;
  std::deque<std::u32string> history_;
  // history_.size() while on the line being typed.
  std::size_t historyAt_ = 0;
  std::u32string draft_;
};

// What of a long line the input row shows: the columns around the cursor, scrolled sideways so
// that the cursor is always on screen.
struct InputView {
  std::u32string visible;
  int cursorColumn = 0;
};
InputView inputView(std::u32string_view text, std::size_t cursor, int width);

}  // namespace vantro::fullscreen

// What the keys do on the full screen: editing keys work on the input line, Enter sends the line,
// the paging keys move the room pane, Ctrl-C leaves, Ctrl-D on an empty line ends the input. While
// a message box waits, its keys answer it on an empty line, and with Alt (or Escape first) on any
// line; every other key goes to the line as always, so nothing typed meanwhile is lost. A block
// the terminal marks as pasted is text, whatever keys it holds: it is gathered and handed on as
// one (PastedBlock), never taken for commands or a box's answer.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "fullscreen/CursesScreen.h"
#include "fullscreen/LineEditor.h"
#include "fullscreen/PastedBlock.h"
#include "fullscreen/RoomPane.h"

namespace vantro::fullscreen {

struct KeyboardHooks {
  std::function<void(const std::string& line)> send;
  std::function<void()> endInput;
  // Leaves at once (throws to end the program).
  std::function<void()> leave;
  std::function<int()> pageRows;
  std::function<void()> repaintAll;
  std::function<void()> resized;
  std::function<bool()> promptWaiting;
  // A key for the waiting message box; true when it answered it.
  std::function<bool(char32_t)> answerPrompt;
  // A whole pasted block; without it the block goes into the line at once (Keyboard::paste).
  std::function<void(const PastedBlock&)> pasted;
};

class Keyboard {
 public:
  static constexpr std::size_t kPasteCharacters = 100000;

  // A pasted block longer than `pasteCharacters` is handed on in blocks of that many.
  Keyboard(LineEditor& editor, RoomPane& room, KeyboardHooks hooks,
           std::size_t pasteCharacters = kPasteCharacters)
      : editor_(editor), room_(room), hooks_(std::move(hooks)), pasteCharacters_(pasteCharacters) {}

  void press(const Key& key);

  // Between a paste's start and its end.
  bool pasting() const { return paste_.has_value(); }
  // Hands on what was pasted so far, as if the paste had ended (for an end that never comes).
  void endPaste();
  // The block into the line at the cursor, each line break sending the line before it, in order.
  void paste(const PastedBlock& block);

 private:
  void special(SpecialKey key);
  void character(char32_t c);
  void pasteKey(const Key& key);

  LineEditor& editor_;
  RoomPane& room_;
  KeyboardHooks hooks_;
  // Escape was pressed: Alt and a letter arrive as Escape and the letter.
  bool escape_ = false;
  std::size_t pasteCharacters_;
  std::optional<PastedBlock> paste_;
};

}  // namespace vantro::fullscreen

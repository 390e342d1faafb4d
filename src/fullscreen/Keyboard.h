// What the keys do on the full screen: editing keys work on the input line, Enter sends the line,
// the paging keys move the room pane, Ctrl-C leaves, Ctrl-D on an empty line ends the input. While
// a message box waits, its keys answer it on an empty line, and with Alt (or Escape first) on any
// line; every other key goes to the line as always, so nothing typed meanwhile is lost.
#pragma once

#include <functional>
#include <string>

#include "fullscreen/CursesScreen.h"
#include "fullscreen/LineEditor.h"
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
};

class Keyboard {
 public:
  Keyboard(LineEditor& editor, RoomPane& room, KeyboardHooks hooks)
      : editor_(editor), room_(room), hooks_(std::move(hooks)) {}

  void press(const Key& key);

 private:
  void special(SpecialKey key);
  void character(char32_t c);

  LineEditor& editor_;
  RoomPane& room_;
  KeyboardHooks hooks_;
  // Escape was pressed: Alt and a letter arrive as Escape and the letter.
  bool escape_ = false;
};

}  // namespace vantro::fullscreen

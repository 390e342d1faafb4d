// Tab on the full screen's input line (program/Completion.h): the word before the cursor is
// completed to a command word after the prefix, or to a nick of the room; when several match,
// they are named on the event line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fullscreen/CursesScreen.h"
#include "fullscreen/LineEditor.h"

namespace vantro::fullscreen {

struct CompletionSources {
  std::function<std::string()> prefix;
  std::function<std::vector<std::string>()> commandWords;
  std::function<std::vector<std::string>()> nicks;
  std::function<void(const std::string&)> tell;
};

class TabCompletion {
 public:
  TabCompletion(LineEditor& editor, CompletionSources sources)
      : editor_(editor), sources_(std::move(sources)) {}

  // True when the key was Tab, which it then took.
  bool press(const Key& key);

 private:
  LineEditor& editor_;
  CompletionSources sources_;
};

}  // namespace vantro::fullscreen

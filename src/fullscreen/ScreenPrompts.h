// Message boxes of the full-screen terminal: the box's question stands in the status line and
// the keys of its buttons answer it (y/n, o/c, ...), while the loop goes on, so the room keeps
// scrolling above. A box asked while another waits is answered first. A preset answer (--online)
// needs no key; the room pane notes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fullscreen/FullScreenView.h"
#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"

namespace vantro::fullscreen {

class ScreenPrompts : public platform::MessageBoxes {
 public:
  ScreenPrompts(platform::EventLoop& loop, FullScreenView& view,
                std::function<void(const std::string&)> note)
      : loop_(loop), view_(view), note_(std::move(note)) {}

  void presetAnswer(std::string prefix, platform::MessageBoxAnswer answer) {
    presets_.emplace_back(std::move(prefix), answer);
  }
  bool waiting() const { return !open_.empty(); }
  // A key typed while a box waits; true when it answered the box.
  bool key(char32_t key);

  platform::MessageBoxAnswer show(const std::string& text, const std::string& title,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon icon) override;

 private:
  struct Open {
    std::string prompt;
    platform::MessageBoxButtons buttons;
    std::optional<platform::MessageBoxAnswer> answer;
  };
  void showTop();

  platform::EventLoop& loop_;
  FullScreenView& view_;
  std::function<void(const std::string&)> note_;
  std::vector<std::pair<std::string, platform::MessageBoxAnswer>> presets_;
  std::vector<Open*> open_;
};

}  // namespace vantro::fullscreen

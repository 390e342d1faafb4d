// Message boxes as real Qt message boxes, modal for neither the person nor the program: while it
// waits for an answer the loop keeps running (timers, the room, other windows), as every wait of
// the program does, and the keyboard stays where the person was typing. A preset answer (from the
// command line) needs no box at all.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/MessageBoxes.h"

namespace vantro::desktop {

class QtMessageBoxes : public platform::MessageBoxes {
 public:
  explicit QtMessageBoxes(platform::EventLoop& loop) : loop_(loop) {}

  // Boxes whose text starts with `prefix` are answered at once, when they have that button.
  void presetAnswer(std::string prefix, platform::MessageBoxAnswer answer) {
    presets_.emplace_back(std::move(prefix), answer);
  }

  platform::MessageBoxAnswer show(const std::string& text, const std::string& title,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon icon) override;

 private:
  platform::EventLoop& loop_;
  std::vector<std::pair<std::string, platform::MessageBoxAnswer>> presets_;
};

}  // namespace vantro::desktop

// The bot's windows in the full-screen terminal: the command list and the MP3 list open as a
// list over the room pane (fullscreen/ListOverlay.h) when the bot shows them, and closing the
// list closes the window, as its X does on the desktop. The tag editor and the player have no
// view here: the tag editor says where to find one, the status line shows what the player plays.
#pragma once

#include <functional>
#include <string>

#include "fullscreen/ListOverlay.h"
#include "program/EventWords.h"
#include "program/LiveSession.h"

namespace vantro::fullscreen {

class TerminalWindows {
 public:
  TerminalWindows(program::LiveSession& session, ListOverlay& overlay,
                  std::function<void(const std::string&)> report, std::function<void()> changed)
      : session_(session),
        overlay_(overlay),
        report_(std::move(report)),
        changed_(std::move(changed)) {}

  void windowChanged(const program::WindowEvent& event);

 private:
  void openList(program::BotWindow window);

  program::LiveSession& session_;
  ListOverlay& overlay_;
  std::function<void(const std::string&)> report_;
  std::function<void()> changed_;
};

}  // namespace vantro::fullscreen

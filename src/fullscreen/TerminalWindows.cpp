#include "fullscreen/TerminalWindows.h"

#include <vector>

namespace vantro::fullscreen {

using program::BotWindow;
using program::WindowChange;

namespace {

std::string listTitle(BotWindow window) {
  return window == BotWindow::CommandList ? "Command list" : "MP3 list";
}

}  // namespace

void TerminalWindows::windowChanged(const program::WindowEvent& event) {
  const bool list = event.window == BotWindow::CommandList || event.window == BotWindow::Mp3List;
  if (list && event.change == WindowChange::Shown) {
    openList(event.window);
  } else if (list) {
    if (overlay_.isOpen() && overlay_.title() == listTitle(event.window)) overlay_.close();
  } else if (event.window == BotWindow::TagEditor && event.change == WindowChange::Shown) {
    report_(program::kTagEditorElsewhere);
  }
  changed_();
}

void TerminalWindows::openList(BotWindow window) {
  program::BotProgram* bot = session_.bot();
  if (bot == nullptr) return;
  const bool commands = window == BotWindow::CommandList;
  std::vector<std::string> lines =
      commands ? bot->commandList().List1.items() : bot->mp3List().List1.items();
  // Closing the list closes the bot's window, so the next command shows it afresh.
  overlay_.open(listTitle(window), std::move(lines), [this, commands] {
    program::BotProgram* program = session_.bot();
    if (program == nullptr) return;
    if (commands) {
      program->commandList().Label2_Click();
    } else {
      program->mp3List().Label2_Click();
    }
  });
}

}  // namespace vantro::fullscreen

#include "program/EventWords.h"

#include <array>
#include <string_view>
#include <utility>

namespace vantro::program {

namespace {

constexpr std::array<std::pair<std::string_view, BotWindow>, 6> kForms = {{
    {"Form1", BotWindow::BotWindow},
    {"Form2", BotWindow::TagEditor},
    {"renamestat", BotWindow::RenameProgress},
    {"Form3", BotWindow::Mp3List},
    {"Form4", BotWindow::CommandList},
    {"Form6", BotWindow::Player},
}};

constexpr std::array<std::pair<std::string_view, WindowChange>, 3> kChanges = {{
    {"shown", WindowChange::Shown},
    {"hidden", WindowChange::Hidden},
    {"closed", WindowChange::Closed},
}};

constexpr std::string_view kWindow = "window ";

}  // namespace

std::optional<WindowEvent> windowEvent(const std::string& event) {
  if (event.compare(0, kWindow.size(), kWindow) != 0) return std::nullopt;
  const std::string_view rest = std::string_view(event).substr(kWindow.size());
  const std::size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view form = rest.substr(0, blank);
  const std::string_view change = rest.substr(blank + 1);
  WindowEvent found;
  bool knownForm = false;
  for (const auto& [name, window] : kForms) {
    if (name == form) {
      found.window = window;
      knownForm = true;
    }
  }
  bool knownChange = false;
  for (const auto& [word, kind] : kChanges) {
    if (word == change) {
      found.change = kind;
      knownChange = true;
    }
  }
  if (!knownForm || !knownChange) return std::nullopt;
  return found;
}

std::string windowName(BotWindow window) {
  switch (window) {
    case BotWindow::BotWindow:
      return "bot window";
    case BotWindow::TagEditor:
      return "tag editor";
    case BotWindow::RenameProgress:
      return "rename progress";
    case BotWindow::Mp3List:
      return "MP3 list";
    case BotWindow::CommandList:
      return "command list";
    case BotWindow::Player:
      return "player";
  }
  return "window";
}

std::string eventInWords(const std::string& event) {
  const std::optional<WindowEvent> window = windowEvent(event);
  if (!window) return event;
  return windowName(window->window) + " " + event.substr(event.rfind(' ') + 1);
}

}  // namespace vantro::program

// The bot's event lines in the words a person at a live front end reads: its windows by what
// they are ("command list shown", "tag editor closed"), not by their form names, which the
// scenario runner's transcripts keep. Events that name no window pass unchanged.
#pragma once

#include <optional>
#include <string>

namespace vantro::program {

// The program's own windows, as the front ends show them.
enum class BotWindow { BotWindow, TagEditor, RenameProgress, Mp3List, CommandList, Player };

enum class WindowChange { Shown, Hidden, Closed };

struct WindowEvent {
  BotWindow window = BotWindow::BotWindow;
  WindowChange change = WindowChange::Shown;
};

// "window Form4 shown" read back; nothing for any other event.
std::optional<WindowEvent> windowEvent(const std::string& event);
// "command list", "player", ...
std::string windowName(BotWindow window);
// The event as a person reads it.
std::string eventInWords(const std::string& event);

// What a terminal adds to the event line when the tag editor is shown: where to find it.
inline constexpr const char* kTagEditorElsewhere =
    "the tag editor has a view on the desktop only: start vantro where there is a display to "
    "edit tags";

}  // namespace vantro::program

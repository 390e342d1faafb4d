// The chat commands that open the program's windows: the command list (cmds) and the tag editor
// (id3tag).
#pragma once

#include <functional>

#include "core/Bot.h"
#include "windows/CommandListWindow.h"

namespace vantro::windows {

void bindWindowCommands(core::Bot& bot, CommandListWindow& commandList,
                        std::function<void()> showTagEditor);

}  // namespace vantro::windows

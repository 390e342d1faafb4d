/*
 * Binds two chat commands to handlers that open a window before replying, passing the steps in
 * order to platform::runSteps. The handlers keep references to bot and commandList, so both must
 * outlive the bindings; showTagEditor is copied.
 */
#include "windows/WindowCommands.h"

#include <string>

#include "platform/Steps.h"

namespace vantro::windows {

void bindWindowCommands(core::Bot& bot, CommandListWindow& commandList,
                        std::function<void()> showTagEditor) {
  bot.table1.bind("cmds", [&bot, &commandList](const core::CommandLine&) {
    platform::runSteps(
        [&] { commandList.show(); }, [&] { bot.refreshColours(); },
        [&] {
          bot.reply("viewing [" + std::to_string(commandList.List1.ListCount()) + "] commands");
        });
  });
  bot.table1.bind("id3tag", [&bot, showTagEditor](const core::CommandLine&) {
    platform::runSteps([&] { showTagEditor(); }, [&] { bot.reply(" mp3 tagger [loaded]"); });
  });
}

}  // namespace vantro::windows

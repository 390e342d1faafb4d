/*
 * Binds `exit` in table1 to a handler that posts its lines as steps and then calls endProgram; it
 * holds `bot` by reference, so the bot must outlive the entry.
 */
#include "jukebox/ExitCommand.h"

#include "platform/Steps.h"

namespace vantro::jukebox {

void bindExitCommand(core::Bot& bot) {
  bot.table1.bind("exit", [&bot](const core::CommandLine&) {
    platform::runSteps([&] { bot.reply(" vantro player \u00b2\u00b7\u00ba "); },
                       [&] {
                         bot.chat.SendChat("<font face=" + bot.form.Label7.Caption +
                                           ">         unloaded by " + bot.form.Label1.Caption);
                       });
    bot.endProgram();
  });
}

}  // namespace vantro::jukebox

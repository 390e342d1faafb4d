#include "app/BotProgram.h"

#include "jukebox/ExitCommand.h"
#include "social/StyleCommands.h"

namespace vantro::app {

BotProgram::BotProgram(core::BotServices services)
    : bot_(std::move(services)), form3_(bot_.settings.programDirectory()) {
  form3_.form.setListener(bot_.formEvents());
  form6_.setListener(bot_.formEvents());
  bot_.windows.showPlayerWindow = [this] { form6_.Show(); };
  bot_.windows.loadMp3ListWindow = [this] {
    bot_.form.File1.setPath(form3_.ensureLoaded());
    return form3_.File1.ListCount();
  };

  social::bindStyleCommands(bot_);
  jukebox::bindExitCommand(bot_);
}

}  // namespace vantro::app

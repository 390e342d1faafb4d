#include "program/SystemCdPlayer.h"

#include "cd/RealCdPlayer.h"

namespace vantro::program {

std::unique_ptr<cd::CDPlayer> systemCdPlayer(core::Bot& bot) {
  return std::make_unique<cd::RealCdPlayer>(
      bot.services.loop,
      [&bot] { return bot.settings.IniRead("cd", "device", bot.settings.iniFile()); },
      bot.services.event);
}

}  // namespace vantro::program

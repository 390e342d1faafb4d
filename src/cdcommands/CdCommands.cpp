#include "cdcommands/CdCommands.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Steps.h"

namespace vantro::cdcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

// nxt gives the drive this long to reach the next track before asking where it is.
constexpr double kNextTrackWait = 0.5;

cd::CDPlayer& player(Bot& bot) {
  if (!bot.form.CDPlayer1) throw cd::CdFailed("no CD player");
  return *bot.form.CDPlayer1;
}

// The count as a 16-bit whole number; a count that does not fit is not shown.
std::string countText(int count) {
  if (count < std::numeric_limits<std::int16_t>::min() ||
      count > std::numeric_limits<std::int16_t>::max()) {
    throw cd::CdFailed("a track count out of range");
  }
  return std::to_string(static_cast<std::int16_t>(count));
}

// Calls `operation`, then reads the current track and replies `before` + track + "]".
template <typename Operation>
void operateAndTell(Bot& bot, Operation operation, const std::string& before) {
  std::string track;
  runSteps([&] { operation(player(bot)); }, [&] { track = player(bot).CurrentTrack(); },
           [&] { bot.reply(before + track + "]"); });
}

}  // namespace

void bindCdCommands(Bot& bot) {
  auto& table = bot.table2;
  table.bind("cd", [&bot](const CommandLine&) {
    operateAndTell(
        bot, [](cd::CDPlayer& cd) { cd.PlayCd(); }, " now playing track [");
  });
  table.bind("nxt", [&bot](const CommandLine&) {
    std::string track;
    runSteps([&] { player(bot).NextTrack(); }, [&] { bot.chat.WaitSeconds(kNextTrackWait); },
             [&] { track = player(bot).CurrentTrack(); },
             [&] { bot.reply(" playing track [" + track + "]"); });
  });
  table.bind("prv", [&bot](const CommandLine&) {
    operateAndTell(
        bot, [](cd::CDPlayer& cd) { cd.PreviousTrack(); }, " playing track [");
  });
  table.bind("cdstop", [&bot](const CommandLine&) {
    operateAndTell(
        bot, [](cd::CDPlayer& cd) { cd.StopCd(); }, " stopped playing track [");
  });
  table.bind("cdopen", [&bot](const CommandLine&) {
    runSteps([&] { player(bot).OpenDoor(); }, [&] { bot.reply(" cd door [open]"); });
  });
  table.bind("cdclose", [&bot](const CommandLine&) {
    runSteps([&] { player(bot).CloseDoor(); }, [&] { bot.reply(" cd door [close]"); });
  });
  table.bind("cdlen", [&bot](const CommandLine&) {
    std::string length;
    // The first answer is dropped: the second is the one shown.
    runSteps([&] { player(bot).TotalLength(); }, [&] { length = player(bot).TotalLength(); },
             [&] { bot.reply(" total cd lenght [" + length + "]"); });
  });
  table.bind("track?", [&bot](const CommandLine&) {
    std::string count;
    runSteps([&] { player(bot).TrackCount(); },
             [&] { count = countText(player(bot).TrackCount()); },
             [&] { bot.reply(" theres [" + count + "] tracks"); });
  });
}

}  // namespace vantro::cdcommands

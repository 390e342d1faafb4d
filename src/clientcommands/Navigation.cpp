// kw, hdwl, shwl.
#include <string>

#include "clientcommands/AccountCommands.h"
#include "platform/Steps.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

void goToKeyword(Bot& bot, const CommandLine& line) {
  std::string keyword;
  runSteps([&] { keyword = line.argument("kw"); }, [&] { bot.client.GotoKeyword(keyword); },
           [&] { bot.reply(bot.form.Label1.Caption + " is going to keyword [" + keyword + "]"); });
}

// Without a welcome window nothing changes, and the reply goes out all the same.
void showWelcomeWindow(Bot& bot, int command, const char* state) {
  runSteps([&] { bot.client.ShowClientWindow(bot.client.FindWelcomeWindow(), command); },
           [&] { bot.reply(std::string(" welcome window [") + state + "]"); });
}

}  // namespace

void bindNavigationCommands(Bot& bot) {
  bot.table2.bind("kw", [&bot](const CommandLine& line) { goToKeyword(bot, line); });
  bot.table2.bind(
      "hdwl", [&bot](const CommandLine&) { showWelcomeWindow(bot, platform::SW_HIDE, "hidden"); });
  bot.table2.bind(
      "shwl", [&bot](const CommandLine&) { showWelcomeWindow(bot, platform::SW_SHOW, "shown"); });
}

}  // namespace vantro::clientcommands

// nmail, omail, smail: the mail menu of the toolbar opens a mailbox, and the mail on its tab is
// counted a moment later, whether or not the client has shown the mailbox by then.
#include <string>

#include "clientcommands/AccountCommands.h"
#include "platform/Steps.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::runSteps;

constexpr int kMailMenuIcon = 3;
// The pause before and after the count.
constexpr double kMailboxPause = 0.6;

struct Mailbox {
  const char* word;
  int tab;
  char menuLetter;
  const char* name;
};

constexpr Mailbox kMailboxes[] = {
    {"nmail", 1, 'R', "new"}, {"omail", 2, 'O', "old"}, {"smail", 3, 'S', "sent"}};

void viewMailbox(Bot& bot, const Mailbox& box) {
  int count = 0;
  runSteps(
      // A menu that never opens leaves nothing to count.
      [&] {
        return bot.client.ClickToolbarMenu(kMailMenuIcon, box.menuLetter) ? Flow::Next : Flow::End;
      },
      [&] { bot.chat.WaitSeconds(kMailboxPause); },
      [&] { count = bot.client.MailboxCount(box.tab); },
      [&] { bot.chat.WaitSeconds(kMailboxPause); },
      [&] {
        bot.reply("viewing [" + std::to_string(count) + "] " + std::string(box.name) + " mail");
      });
}

}  // namespace

void bindMailCommands(Bot& bot) {
  for (const Mailbox& box : kMailboxes) {
    bot.table1.bind(box.word, [&bot, &box](const CommandLine&) { viewMailbox(bot, box); });
  }
}

}  // namespace vantro::clientcommands

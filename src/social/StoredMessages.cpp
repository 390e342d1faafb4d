/*
 * Sets and reads the user's own message texts. A table row ties a command word to a StoredMessage
 * and its mirror, and setMessage carries out any row the same way: store, refresh, label, reply.
 * Reading goes the other way, from dIr3.ini into the label.
 */
#include "social/StoredMessages.h"

#include <array>
#include <string>

#include "platform/Steps.h"

namespace vantro::social {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

// A command that sets one message: stored, mirrored, taken into the label, answered.
struct MessageCommand {
  const char* word;
  const StoredMessage* message;
  const char* mirrorSection;  // in dIr3.dat
  const char* mirrorKey;
  bool refreshesColours;
  const char* replyBefore;
};

constexpr std::array kMessageCommands = {
    MessageCommand{"stfumsg", &kStfuMessage, "stfumsg", "Stf1", true, " new stfu msg ["},
    MessageCommand{"slapmsg", &kSlapMessage, "slapmsg", "Slp1", false, " new slap msg ["},
    MessageCommand{core::kThirdTauntMessage, &kRazzMessage, core::kThirdTauntMessage, "Raz1", true,
                   " new razz msg ["},
    MessageCommand{"supmsg", &kSupMessage, "supmsg", "Sup1", true, " new supmsg ["},
    MessageCommand{"prmsg", &kPrivateRoomMessage, "prmsg", "Pre1", true, " new pr msg ["},
};

// For stfumsg the value goes to [stfu] stf in dIr3.ini and to [stfumsg] Stf1 in the mirror. The
// label is assigned after the colour refresh, so the typed value is what it holds in the end.
void setMessage(Bot& bot, const MessageCommand& command, const std::string& value) {
  const StoredMessage& message = *command.message;
  runSteps(
      [&] {
        bot.settings.store(message.section, message.key, command.mirrorSection, command.mirrorKey,
                           value);
      },
      [&] {
        if (command.refreshesColours) bot.refreshColours();
      },
      [&] { (bot.form.*message.label).Caption = value; },
      [&] { bot.reply(command.replyBefore + value + "]"); });
}

}  // namespace

// The result refers to the label's own text and changes with it; copy it to keep it.
const std::string& readStoredMessage(Bot& bot, const StoredMessage& message) {
  platform::Label& label = bot.form.*message.label;
  label.Caption = bot.settings.IniRead(message.section, message.key, bot.settings.iniFile());
  return label.Caption;
}

void bindMessageCommands(Bot& bot) {
  for (const MessageCommand& command : kMessageCommands) {
    // The handler keeps a reference to its row, which works because kMessageCommands lives as long
    // as the program.
    bot.table2.bind(command.word, [&bot, &command](const CommandLine& line) {
      setMessage(bot, command, line.argument(command.word));
    });
  }
}

}  // namespace vantro::social

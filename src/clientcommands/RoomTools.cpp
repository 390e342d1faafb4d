#include "clientcommands/RoomTools.h"

#include <string>

#include "client/ClientClasses.h"
#include "core/ChatOutput.h"
#include "platform/CaseFolding.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::runSteps;

constexpr double kAttemptPause = 0.55;
constexpr double kBeforeCopy = 0.55;  // twice
constexpr double kAfterCopy = 0.7;
constexpr double kBetweenLines = 0.55;
constexpr double kAfterListedPerson = 0.75;
constexpr double kPrivateRoomWait = 2.0;
// A way back that took exactly this many attempts is reported as a full room.
constexpr int kFullRoomAttempts = 3;

std::string roomAddress(const std::string& room) {
  return std::string(client::kPrivateRoomAddress) + room;
}

// The reply without font faces: the ascii part and the text in their colours only.
std::string ColorLine(const core::Form1& form, const std::string& text) {
  return "<font color=#" + form.Label9.Caption + ">" + form.Label4.Caption + "<font color=#" +
         form.Label10.Caption + ">" + text;
}

// A room name as pr compares it: every blank removed, lower-cased.
std::string squeezedLower(const std::string& room) {
  return platform::lowerCase(core::ReplaceAll(room, " ", ""));
}

void examineRoom(Bot& bot, const CommandLine& line) {
  core::Form1& form = bot.form;
  std::string room;
  std::optional<int> attemptsBack;
  runSteps(
      [&] { form.List5.Clear(); }, [&] { form.Label15.Caption = bot.client.CurrentRoomName(); },
      [&] { bot.refreshColours(); }, [&] { room = line.argumentFrom(6); },
      [&] {
        bot.chat.SendChat(
            ColorLine(form, form.Label1.Caption + " going to exam pr [" + room + "]"));
      },
      [&] { bot.client.GotoKeyword(roomAddress(room)); }, [&] { form.Label16.Caption = room; },
      // A room that never lets the user in ends the command.
      [&] { return EnterRoomRetry(bot, room) ? Flow::Next : Flow::End; },
      [&] { bot.chat.WaitSeconds(kBeforeCopy); }, [&] { bot.chat.WaitSeconds(kBeforeCopy); },
      [&] { bot.client.CopyRoomMembers(form.List5); }, [&] { bot.chat.WaitSeconds(kAfterCopy); },
      [&] {
        const std::string back = form.Label15.Caption;
        bot.client.GotoKeyword(roomAddress(back));
        attemptsBack = EnterRoomRetry(bot, back);
        return attemptsBack ? Flow::Next : Flow::End;
      },
      [&] { bot.chat.WaitSeconds(kBetweenLines); },
      [&] {
        bot.reply(form.Label1.Caption + " returned to [" + bot.client.CurrentRoomName() + "]");
      },
      [&] { bot.chat.WaitSeconds(kBetweenLines); },
      [&] {
        if (*attemptsBack == kFullRoomAttempts) bot.chat.SendChat(ColorLine(form, " full"));
      });
}

void listExaminedRoom(Bot& bot) {
  core::Form1& form = bot.form;
  runSteps([&] { bot.reply(" scrolling peepz in pr [" + form.Label16.Caption + "]"); });
  for (int i = 0; i < form.List5.ListCount(); ++i) {
    runSteps([&] { bot.reply(form.List5.List(i) + " \u00b7 [" + std::to_string(i) + "]"); },
             [&] { bot.chat.WaitSeconds(kAfterListedPerson); });
  }
}

void countExaminedRoom(Bot& bot) {
  runSteps([&] {
    bot.reply(" there [" + std::to_string(bot.form.List5.ListCount()) + "] peepz in pr [" +
              bot.form.Label16.Caption + "]");
  });
}

void bustIntoRoom(Bot& bot, const CommandLine& line) {
  std::string room;
  std::optional<int> attempts;
  runSteps(
      [&] { bot.refreshColours(); }, [&] { room = line.argumentFrom(6); },
      [&] { bot.client.GotoKeyword(roomAddress(room)); },
      // The room the user is in goes, so the attempts wait for the new one.
      [&] { bot.client.CloseClientWindow(bot.client.FindChatRoom()); },
      [&] {
        attempts = EnterRoomRetry(bot, room);
        return attempts ? Flow::Next : Flow::End;
      },
      [&] { bot.chat.WaitSeconds(kBetweenLines); },
      [&] { bot.reply(bot.form.Label1.Caption + " busted into [" + room + "]"); },
      [&] { bot.chat.WaitSeconds(kBetweenLines); },
      [&] {
        bot.reply(" In [" + std::to_string(*attempts) + "] " + (*attempts == 1 ? "Try" : "Tries"));
      });
}

void enterPrivateRoom(Bot& bot, const CommandLine& line) {
  core::Form1& form = bot.form;
  std::string room;
  runSteps(
      [&] { form.Label21.Caption = bot.settings.IniRead("pre", "pr", bot.settings.iniFile()); },
      [&] {
        room = platform::upperCase(line.argumentFrom(4));
        form.Label15.Caption = room;
      },
      [&] { bot.client.GotoKeyword(roomAddress(room)); },
      [&] { bot.chat.WaitSeconds(kPrivateRoomWait); },
      [&] {
        // One attempt: when the room has not shown up by now, nothing is said.
        const std::string shown = bot.client.WindowCaption(bot.client.FindChatRoom());
        if (squeezedLower(shown) != squeezedLower(room)) return;
        bot.reply(form.Label1.Caption + " " + form.Label21.Caption + " [" +
                  bot.client.CurrentRoomName() + "]");
      });
}

}  // namespace

std::optional<int> EnterRoomRetry(Bot& bot, const std::string& room) {
  for (int attempts = 1; attempts <= bot.client.bounds().roomAttempts; ++attempts) {
    bool entered = false;
    runSteps([&] { bot.client.GotoKeyword(roomAddress(room)); },
             // A refusal shows the client's dialog: its OK makes way for the next attempt.
             [&] { bot.client.DismissAolDialog(); }, [&] { bot.chat.WaitSeconds(kAttemptPause); },
             [&] { entered = bot.client.FindChatRoom() != 0; });
    if (entered) return attempts;
  }
  return std::nullopt;
}

void bindRoomTools(Bot& bot) {
  bot.table1.bind("exrm", [&bot](const CommandLine& line) { examineRoom(bot, line); });
  bot.table1.bind("sxrm", [&bot](const CommandLine&) { listExaminedRoom(bot); });
  bot.table1.bind("cxrm", [&bot](const CommandLine&) { countExaminedRoom(bot); });
  bot.table1.bind("bust", [&bot](const CommandLine& line) { bustIntoRoom(bot, line); });
  bot.table1.bind("pr", [&bot](const CommandLine& line) { enterPrivateRoom(bot, line); });
}

}  // namespace vantro::clientcommands

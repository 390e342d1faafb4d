#include "desktop/DesktopWindows.h"

#include <QSystemTrayIcon>
#include <iostream>

#include "core/Limits.h"
#include "core/Settings.h"

namespace vantro::desktop {

DesktopScreen::DesktopScreen(program::LiveSession& session)
    : dispatch_([&loop = session.loop()](views::Action action) { loop.post(std::move(action)); }),
      chat_(session.client(), session.typist(), dispatch_),
      boxes_(session.loop()) {
  program::presetOnlineAnswer(boxes_, session.options().online);
  chat_.setHistoryLimit(static_cast<std::size_t>(
      core::Limits::read(core::Settings(session.options().home)).historyLines));
}

void DesktopScreen::botEvent(const std::string& event) {
  std::cerr << "* " << event << '\n';
  chat_.say(event);
}

BotViews::BotViews(program::BotProgram& program, DesktopScreen& screen)
    : bot(
          program.bot().form, [&program] { program.bot().Label10_Click(); }, screen.dispatch()),
      player(program.playerWindow(), screen.dispatch()),
      tagEditor(program.tagEditor(), screen.dispatch()),
      mp3List(views::modelOf(program.mp3List()), screen.dispatch()),
      commandList(views::modelOf(program.commandList()), screen.dispatch()) {
  ChatWindow& chat = screen.chat();
  windows::PlayerWindow& window = program.playerWindow();
  // The way to the player from anywhere: loaded as start-up loads it when the start-up question
  // was answered Yes, and, where the desktop has no tray, the way back from hiding it.
  chat.addWindowItem("Show player", [&window] { window.open(); });
  chat.addWindowItem("Tag editor", [&program] { program.tagEditor().show(); });
  chat.addWindowItem("MP3 list", [&program] { program.mp3List().show(); });
  chat.addWindowItem("Command list", [&program] { program.commandList().show(); });
  chat.setHelp([&program] { program.commandList().show(); });
  chat.setCommandWords([&bot = program.bot()] {
    CompletionWords words;
    words.prefix = QString::fromStdString(bot.form.commandPrefix());
    for (const core::CommandTable* table : {&bot.table1, &bot.table2}) {
      for (const std::string& word : table->words()) words.commands << QString::fromStdString(word);
    }
    return words;
  });
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    chat.say("This desktop has no tray: Windows > Show player brings the player back.");
  }
}

}  // namespace vantro::desktop

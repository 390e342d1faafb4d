// Tab in the room window's input box: the word before the cursor completed from the nicks of the
// room, or, as the first word of the line, from the bot's command words after its prefix and the
// room window's own slash commands. One candidate is taken whole with a blank after it; several
// are completed as far as they agree, and named so the person can type on.
#pragma once

#include <QString>
#include <QStringList>

namespace vantro::desktop {

struct CompletionWords {
  QStringList nicks;
  QString prefix;        // the bot's command prefix; empty: no command words
  QStringList commands;  // the command words, without the prefix
  QStringList slashCommands;
};

struct Completed {
  QString text;
  int cursor = 0;
  // Every word that fits, when more than one does (nothing was taken whole).
  QStringList choices;
};

Completed complete(const QString& text, int cursor, const CompletionWords& words);

}  // namespace vantro::desktop

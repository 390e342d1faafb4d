#include "social/Notes.h"

#include <optional>
#include <string>

#include "core/ListFile.h"
#include "platform/Steps.h"
#include "social/ListLoading.h"
#include "social/ListPosition.h"
#include "social/ListScroll.h"

namespace vantro::social {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

constexpr const char* kNotesFile = "List.txt";

std::string count(const platform::ListBox& list) {
  return std::to_string(list.ListCount());
}

// A missing or unreadable List.txt leaves the list empty, and the command goes on with it.
void loadNotes(Bot& bot) {
  loadListFile(bot, bot.form.List6, bot.settings.file(kNotesFile));
}

void saveNotes(Bot& bot) {
  bot.settings.writeList(kNotesFile, bot.form.List6.items());
}

void addNote(Bot& bot, const CommandLine& line) {
  platform::ListBox& notes = bot.form.List6;
  std::string note;
  runSteps([&] { note = line.argument("n"); }, [&] { loadNotes(bot); },
           [&] { notes.AddItem(note); }, [&] { bot.reply(" note [" + count(notes) + "] added "); });
}

void showNote(Bot& bot, const CommandLine& line) {
  runSteps([&] { bot.reply(bot.form.List6.List(listPosition(line.argument("note")))); });
}

void loadNoteCommand(Bot& bot) {
  const platform::ListBox& notes = bot.form.List6;
  runSteps([&] { loadNotes(bot); },
           [&] {
             if (notes.ListCount() == 0) {
               bot.reply(" wtf are you loading?! theres no notes");
             } else {
               bot.reply("[" + count(notes) + "] notes loaded");
             }
           });
}

void saveNoteCommand(Bot& bot) {
  const platform::ListBox& notes = bot.form.List6;
  if (notes.ListCount() == 0) {
    runSteps([&] { bot.reply(" wtf are you saving?!"); });
    return;
  }
  // The room hears the reply either way; a save that failed is told on the event line.
  runSteps([&] { saveNotes(bot); }, [&] { bot.reply("[" + count(notes) + "] notes saved"); });
}

void clearNotes(Bot& bot) {
  platform::ListBox& notes = bot.form.List6;
  if (notes.ListCount() == 0) {
    runSteps([&] { bot.reply(" error: no notes to clear morron!"); });
    return;
  }
  runSteps([&] { notes.Clear(); }, [&] { saveNotes(bot); },
           [&] { bot.reply(" saved notes cleared"); });
}

void scrollNotes(Bot& bot) {
  const platform::ListBox& notes = bot.form.List6;
  if (notes.ListCount() == 0) {
    runSteps([&] { bot.reply(" error: no notes to scroll"); });
    return;
  }
  const int scrolled = notes.ListCount();
  runSteps([&] { bot.reply(" scrolling [" + std::to_string(scrolled) + "] notes"); });
  scrollList(bot, notes, scrolled);
}

void removeNote(Bot& bot, const CommandLine& line) {
  platform::ListBox& notes = bot.form.List6;
  if (notes.ListCount() == 0) {
    runSteps([&] { bot.reply(" error: no notes to remove"); });
    return;
  }
  std::optional<int> position;
  runSteps([&] { position = listPosition(line.argument("renote")); },
           [&] { bot.reply(" note [" + notes.List(position.value()) + "] removed"); },
           [&] { notes.RemoveItem(position.value()); });
}

}  // namespace

void bindNoteCommands(Bot& bot) {
  bot.table2.bind("n", [&bot](const CommandLine& line) { addNote(bot, line); });
  bot.table2.bind("note", [&bot](const CommandLine& line) { showNote(bot, line); });
  bot.table2.bind("loadnote", [&bot](const CommandLine&) { loadNoteCommand(bot); });
  bot.table2.bind("saven", [&bot](const CommandLine&) { saveNoteCommand(bot); });
  bot.table2.bind("clnote", [&bot](const CommandLine&) { clearNotes(bot); });
  bot.table2.bind("scnote", [&bot](const CommandLine&) { scrollNotes(bot); });
  bot.table2.bind("renote", [&bot](const CommandLine& line) { removeNote(bot, line); });
}

}  // namespace vantro::social

#include "social/Notes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/ListFile.h"
#include "platform/Steps.h"
#include "social/ListCommands.h"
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
  bot.listReads.load(bot.form.List6, bot.settings.file(kNotesFile));
}

void saveNotes(Bot& bot) {
  bot.settings.writeList(kNotesFile, bot.form.List6.items());
}

void addNote(Bot& bot, const CommandLine& line) {
  platform::ListBox& notes = bot.form.List6;
  std::string note;
  // The file is loaded before the note is appended, so the count in the reply covers the stored
  // notes and the new one: two notes in List.txt give "[3]".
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
             // Counting after the load gives a missing file and an empty one the same answer.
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
  // The test looks at List6, not at the file: with notes stored but not loaded, the command stops
  // here and List.txt keeps them.
  if (notes.ListCount() == 0) {
    runSteps([&] { bot.reply(" error: no notes to clear morron!"); });
    return;
  }
  // The list must be emptied before the save, because saveNotes writes whatever List6 holds; the
  // other order would store the old notes again.
  runSteps([&] { notes.Clear(); }, [&] { saveNotes(bot); },
           [&] { bot.reply(" saved notes cleared"); });
}

void scrollNotes(Bot& bot) {
  const platform::ListBox& notes = bot.form.List6;
  if (notes.ListCount() == 0) {
    runSteps([&] { bot.reply(" error: no notes to scroll"); });
    return;
  }
  // Taken once, so the number announced and the number handed to scrollList are the same.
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
  // The text is quoted before RemoveItem, since afterwards the same position would name the next
  // note or none. value() throws when no position was set, so no other row is removed in its
  // place.
  runSteps([&] { position = listPosition(line.argument("renote")); },
           [&] { bot.reply(" note [" + notes.List(position.value()) + "] removed"); },
           [&] { notes.RemoveItem(position.value()); });
}

}  // namespace

void bindNoteCommands(Bot& bot) {
  const platform::ListBox& notes = bot.form.List6;
  auto bind = [&bot, &notes](std::string_view word, ListUse use, core::CommandHandler handler) {
    bindListCommand(bot, word, notes, use, std::move(handler));
  };
  bind("n", ListUse::ReadsFile, [&bot](const CommandLine& line) { addNote(bot, line); });
  bind("note", ListUse::WorksOnList, [&bot](const CommandLine& line) { showNote(bot, line); });
  bind("loadnote", ListUse::ReadsFile, [&bot](const CommandLine&) { loadNoteCommand(bot); });
  bind("saven", ListUse::WorksOnList, [&bot](const CommandLine&) { saveNoteCommand(bot); });
  bind("clnote", ListUse::WorksOnList, [&bot](const CommandLine&) { clearNotes(bot); });
  bind("scnote", ListUse::WorksOnList, [&bot](const CommandLine&) { scrollNotes(bot); });
  bind("renote", ListUse::WorksOnList, [&bot](const CommandLine& line) { removeNote(bot, line); });
}

}  // namespace vantro::social

#include "social/AutoIgnoreLists.h"

#include <filesystem>
#include <optional>

#include "core/ListFile.h"
#include "platform/Steps.h"
#include "social/ListCommands.h"
#include "social/ListPosition.h"
#include "social/ListScroll.h"
#include "social/TriggerWords.h"

namespace vantro::social {

namespace {

using core::CommandLine;
using platform::Flow;
using platform::runSteps;

constexpr const char* kTriggerFile = "Listy.txt";
constexpr const char* kImmuneFile = "imm.txt";
// The screen name the room gives the host system's own lines.
constexpr const char* kHostName = "OnlineHost";

std::string announcement(const std::string& screenName, const std::string& trigger) {
  return "<font color=#ff0000>\u00b7<font color=black> <u>" + screenName +
         "</u> auto xed - string  <u>" + trigger;
}

}  // namespace

AutoIgnoreLists::AutoIgnoreLists(core::Bot& bot) : bot_(bot) {}

// The four checks come before the first wait, so a line that fails one ends with nothing sent. A
// hit waits 0.4 + 0.5 s before the ignore and 0.5 s more before the announcement. The immune list
// is read once, before the waits: a member made immune during them is still ignored.
void AutoIgnoreLists::Chat5_ChatMsg(const std::string& sender, const std::string& line) {
  // Copies: the waits below let other lines arrive.
  const std::string screenName = sender;
  const std::string text = line;
  core::Form1& form = bot_.form;
  // Position of the trigger found, not its text. If the match is at 2 and entry 0 is removed
  // during the waits, the announcement names the word that was at 3.
  std::optional<int> matched;
  auto stopWhen = [](bool stop) { return stop ? Flow::End : Flow::Next; };
  runSteps(
      [&] { return stopWhen(screenName == bot_.client.OwnScreenName()); },
      [&] { return stopWhen(screenName == kHostName); },
      [&] { return stopWhen(namedIn(form.List8.items(), screenName)); },
      [&] {
        matched = firstTriggerIn(text, form.List7.items());
        return stopWhen(!matched);
      },
      [&] { bot_.chat.WaitSeconds(kFirstPause); }, [&] { bot_.chat.WaitSeconds(kSecondPause); },
      [&] { bot_.client.IgnoreMember(screenName, client::IgnoreSwitch::Ignore); },
      [&] { bot_.chat.WaitSeconds(kBeforeAnnouncing); },
      // The entry at the matched position now: the list may have changed meanwhile.
      [&] { bot_.client.SendChatRaw(announcement(screenName, form.List7.List(matched.value()))); });
}

// The watch starts before the words load, and loading lets events run between entries, so a line
// handled meanwhile is checked against only the words added so far.
void AutoIgnoreLists::axon() {
  runSteps(
      [&] { bot_.Chat5.BeginWatch(); }, [&] { loadTriggerWords(); },
      [&] {
        bot_.reply(" auto xer loaded [" + std::to_string(bot_.form.List7.ListCount()) + "] trigs");
      });
}

void AutoIgnoreLists::axoff() {
  runSteps([&] { bot_.Chat5.EndWatch(); }, [&] { bot_.reply(" auto xer [deactive]"); },
           [&] { saveTriggerWords(); });
}

// Changes List7 only: the word counts from the next line checked, but reaches the file with a
// later axoff or retrig.
void AutoIgnoreLists::xadd(const CommandLine& line) {
  std::string word;
  runSteps([&] { word = line.argument("xadd"); }, [&] { bot_.form.List7.AddItem(word); },
           [&] { bot_.reply("[" + word + "] added to auto trig "); });
}

void AutoIgnoreLists::xtrig() {
  const platform::ListBox& words = bot_.form.List7;
  if (words.ListCount() == 0) {
    runSteps([&] { bot_.reply(" error: no trigs in auto xer"); });
    return;
  }
  // Taken once, so the number announced and the entries scrolled agree even if the list changes
  // during the pauses. The positions shown start at 0 and are the ones retrig takes.
  const int count = words.ListCount();
  runSteps([&] { bot_.reply(" scrolling [" + std::to_string(count) + "] trigs"); });
  scrollList(bot_, words, count);
}

void AutoIgnoreLists::retrig(const CommandLine& line) {
  platform::ListBox& words = bot_.form.List7;
  if (words.ListCount() == 0) {
    runSteps([&] { bot_.reply(" error: no trigs to remove"); });
  } else {
    // Stays empty when listPosition throws; value() then throws as well, so nothing is removed.
    std::optional<int> position;
    // The reply has to come before the removal, because it reads the word at that position;
    // afterwards the next entry stands there.
    runSteps([&] { position = listPosition(line.argument("retrig")); },
             [&] { bot_.reply("[" + words.List(position.value()) + "] removed from triger list"); },
             [&] { words.RemoveItem(position.value()); });
  }
  runSteps([&] { saveTriggerWords(); });
}

void AutoIgnoreLists::imm(const CommandLine& line) {
  core::Form1& form = bot_.form;
  std::string partial;
  bool found = false;
  runSteps([&] { partial = line.argumentFrom(6); }, [&] { form.Text1.Text = partial; },
           // The matcher's timers keep their own rhythm: one look may fall in this wait, or none.
           [&] { bot_.chat.WaitSeconds(kMatcherPause); },
           [&] {
             const std::string name = form.Text2.Text;
             found = namedIn(form.List9.items(), name);
             if (found) {
               bot_.reply(" immuned [" + name + "]");
             } else {
               bot_.reply("[" + partial + "] not found");
             }
           },
           [&] {
             if (!found) return Flow::Next;
             form.List8.AddItem(form.Text2.Text);
             form.Text1.Text = ".";
             form.Text2.Text = "";
             return Flow::Next;
           },
           [&] { saveImmuneNames(); });
}

void AutoIgnoreLists::immQuery() {
  const platform::ListBox& names = bot_.form.List8;
  if (names.ListCount() == 0) {
    runSteps([&] { bot_.reply(" error: noone immuned"); });
    return;
  }
  const int count = names.ListCount();
  runSteps([&] { bot_.reply(" scrolling [" + std::to_string(count) + "] immuned "); });
  scrollList(bot_, names, count);
}

void AutoIgnoreLists::reimm(const CommandLine& line) {
  platform::ListBox& names = bot_.form.List8;
  if (names.ListCount() == 0) {
    runSteps([&] { bot_.reply(" error: no wiqqers to remove"); });
  } else {
    std::optional<int> position;
    // Same order as in retrig: parse, reply with the name while it is still listed, then remove.
    runSteps(
        [&] { position = listPosition(line.argument("reimm")); },
        [&] { bot_.reply("[" + names.List(position.value()) + "] is removed from immune list"); },
        [&] { names.RemoveItem(position.value()); });
  }
  runSteps([&] { saveImmuneNames(); });
}

void AutoIgnoreLists::loadTriggerWords() {
  holdsStoredWords_ = false;
  const std::filesystem::path file = bot_.settings.file(kTriggerFile);
  if (bot_.listReads.load(bot_.form.List7, file)) {
    holdsStoredWords_ = true;
    return;
  }
  // No file yet: nothing stored to lose. A file that is there but cannot be read is kept.
  std::error_code error;
  holdsStoredWords_ = !std::filesystem::exists(file, error) && !error;
}

void AutoIgnoreLists::saveTriggerWords() {
  // For example, xadd and then retrig before the first axon change only the list in memory.
  if (!holdsStoredWords_) return;
  bot_.settings.writeList(kTriggerFile, bot_.form.List7.items());
}

void AutoIgnoreLists::saveImmuneNames() {
  bot_.settings.writeList(kImmuneFile, bot_.form.List8.items());
}

void bindAutoIgnoreCommands(AutoIgnoreLists& lists, core::Bot& bot) {
  bot.Chat5.ChatMsg = [&lists](const std::string& screenName, const std::string& text) {
    lists.Chat5_ChatMsg(screenName, text);
  };
  const platform::ListBox& words = bot.form.List7;
  const platform::ListBox& names = bot.form.List8;
  bindListCommand(bot, "axon", words, ListUse::ReadsFile,
                  [&lists](const CommandLine&) { lists.axon(); });
  bindListCommand(bot, "axoff", words, ListUse::WorksOnList,
                  [&lists](const CommandLine&) { lists.axoff(); });
  bindListCommand(bot, "xadd", words, ListUse::WorksOnList,
                  [&lists](const CommandLine& line) { lists.xadd(line); });
  bindListCommand(bot, "xtrig", words, ListUse::WorksOnList,
                  [&lists](const CommandLine&) { lists.xtrig(); });
  bindListCommand(bot, "retrig", words, ListUse::WorksOnList,
                  [&lists](const CommandLine& line) { lists.retrig(line); });
  bindListCommand(bot, "imm", names, ListUse::WorksOnList,
                  [&lists](const CommandLine& line) { lists.imm(line); });
  bindListCommand(bot, "imm?", names, ListUse::WorksOnList,
                  [&lists](const CommandLine&) { lists.immQuery(); });
  bindListCommand(bot, "reimm", names, ListUse::WorksOnList,
                  [&lists](const CommandLine& line) { lists.reimm(line); });
}

}  // namespace vantro::social

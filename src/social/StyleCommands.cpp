/*
 * Changes and reports how the bot's replies look, which handle it uses and which prefix it answers
 * to. The labels of the bot window are the shared state: setters write a label and the settings
 * and call refreshColours, while queries read a label, some after reloading it. The two fonts and
 * two colours share one table and one setter; handle, ascii art and prefix have their own
 * functions because their order of steps or their replies differ. The prefix commands go into the
 * second table, the others into the first.
 */
#include "social/StyleCommands.h"

#include <array>

#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::social {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

// A value the commands write the same way: store, re-read the colours, take the value, reply.
struct StoredStyle {
  const char* word;
  const char* section;
  const char* key;
  const char* mirrorKey;
  platform::Label core::Form1::*label;
  const char* replyBefore;
};

constexpr std::array kStoredStyles = {
    StoredStyle{"font", "font", "foo", "Foo1", &core::Form1::Label7, " new text font set ["},
    StoredStyle{"afont", "afont", "goo", "Goo1", &core::Form1::Label12, "new ascii font set ["},
    StoredStyle{"acolor", "acolor", "koo", "Koo1", &core::Form1::Label9, " ascii color set ["},
    StoredStyle{"fcolor", "fcolor", "kaa", "Kaa1", &core::Form1::Label10, " font color set ["},
};

void replyNoHandle(Bot& bot) {
  // The default branch takes every draw other than 1, 2 and 3, so an answer goes out whatever
  // number comes.
  switch (bot.draw(4)) {
    case 1:
      bot.reply(" error: [" + bot.client.OwnScreenName() + "] doesnt have a handle");
      break;
    case 2:
      bot.reply(" error: no handle set ");
      break;
    case 3:
      bot.reply(" set your lame handle first");
      break;
    default:
      bot.reply(" set a handle dork");
      break;
  }
}

void handleQuery(Bot& bot) {
  runSteps([&] { bot.refreshColours(); },
           [&] {
             // Read after the refresh, so the answer shows the label as the refresh left it.
             const std::string& handle = bot.form.Label1.Caption;
             if (handle.empty()) {
               replyNoHandle(bot);
             } else {
               bot.reply(" current handle [" + handle + "]");
             }
           });
}

// An empty handle takes the same path through the label, the settings and the refresh; only the
// reply differs.
void setHandle(Bot& bot, const std::string& handle) {
  runSteps([&] { bot.form.Label1.Caption = handle; },
           [&] { bot.settings.store("handle", "set", "handle", "Set1", handle); },
           [&] { bot.refreshColours(); },
           [&] {
             if (handle.empty()) {
               bot.reply(" error: this is where you type in your handle");
             } else {
               bot.reply(" handle set to [" + handle + "]");
             }
           });
}

// Sends its line with SendChat instead of bot.reply because the words and the art need different
// markup within one line. The # is added here, so the colour labels must hold the bare value:
// FF0000 in Label10 becomes color=#FF0000. The art comes from the parameter, not from Label4, so
// the line shows what was typed even if the refresh touches the label.
void setAscii(Bot& bot, const std::string& art) {
  core::Form1& form = bot.form;
  runSteps([&] { form.Label4.Caption = art; }, [&] { bot.refreshColours(); },
           [&] {
             // The words in the text style, then the new art in the ascii style.
             bot.chat.SendChat("<font color=#" + form.Label10.Caption +
                               "><font face=" + form.Label7.Caption +
                               "> new ascii set: </font><font face=" + form.Label12.Caption +
                               "><font color=#" + form.Label9.Caption + ">" + art);
           },
           [&] { bot.settings.store("ascii", "dee", "ascii", "Dee1", art); });
}

// Besides answering, this puts the stored prefix in force: Label24 holds the live prefix and is
// overwritten with the value from dIr3.ini, so an edit of the file by hand takes effect here.
void queryPrefix(Bot& bot) {
  runSteps(
      [&] {
        bot.form.Label24.Caption = bot.settings.IniRead("trig", "tig", bot.settings.iniFile());
      },
      [&] {
        if (bot.form.Label24.Caption.empty()) {
          bot.reply(" theres no [trig] ");
        } else {
          bot.reply(" current trig [" + bot.form.Label24.Caption + "]");
        }
      });
}

// The settings and the reply get the argument as it came, the label gets it trimmed: " !" is
// stored with its blank, while Label24 holds "!".
void setPrefix(Bot& bot, const std::string& prefix) {
  runSteps([&] { bot.settings.store("trig", "tig", "trigger", "Tig1", prefix); },
           [&] { bot.refreshColours(); },
           [&] {
             // The blank that separates the argument from the word is not part of the prefix:
             // dIr3.ini gives the value back without it too, so the live prefix and the stored
             // one agree.
             bot.form.Label24.Caption = platform::trimBlanks(prefix);
           },
           [&] { bot.reply(" new trigger [ " + prefix + " ]"); });
}

// The mirror uses the same section name as dIr3.ini and differs in the key: font writes [font] foo
// and [font] Foo1. The label is set after the refresh so that the typed value stands, and before
// the reply so that the reply already uses it.
void setStyle(Bot& bot, const StoredStyle& style, const std::string& value) {
  runSteps(
      [&] { bot.settings.store(style.section, style.key, style.section, style.mirrorKey, value); },
      [&] { bot.refreshColours(); }, [&] { (bot.form.*style.label).Caption = value; },
      [&] { bot.reply(style.replyBefore + value + "]"); });
}

}  // namespace

void bindStyleCommands(Bot& bot) {
  // Answers from the label alone, without a refresh or a read of the file, so it shows the font
  // now in force.
  bot.table1.bind("font?", [&bot](const CommandLine&) {
    bot.reply(" current font [" + bot.form.Label7.Caption + "]");
  });
  bot.table1.bind("afont?", [&bot](const CommandLine&) {
    bot.reply(" current ascii font [" + bot.form.Label12.Caption + "]");
  });
  for (const StoredStyle& style : kStoredStyles) {
    bot.table1.bind(style.word, [&bot, style](const CommandLine& line) {
      setStyle(bot, style, line.argument(style.word));
    });
  }
  bot.table1.bind("handle",
                  [&bot](const CommandLine& line) { setHandle(bot, line.argument("handle")); });
  bot.table1.bind("handle?", [&bot](const CommandLine&) { handleQuery(bot); });
  bot.table1.bind("ascii",
                  [&bot](const CommandLine& line) { setAscii(bot, line.argument("ascii")); });
  bot.table2.bind("trig?", [&bot](const CommandLine&) { queryPrefix(bot); });
  bot.table2.bind("trig",
                  [&bot](const CommandLine& line) { setPrefix(bot, line.argument("trig")); });
}

}  // namespace vantro::social

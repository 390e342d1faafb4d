/*
 * Switches the jukebox's timers and chat watches and keeps one mode label beside them. The
 * handlers share one PlayModes object, whose `mode_` is a reference to the window label's own
 * text, so a change shows there at once. An on command writes its mode's name; an off command asks
 * taunted whether a mode is set, and if so answers and writes "no mode" back. Playing on works
 * through the room: a timer posts that the song finished, and the jukebox's watcher starts the
 * next.
 */
#include "jukebox/PlayModes.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "jukebox/Taunts.h"
#include "platform/Steps.h"

namespace vantro::jukebox {

namespace {

using core::CommandLine;
using platform::runSteps;

// Both the text shown and the value taunted compares with, so the label must hold exactly this for
// a command to find no mode.
constexpr std::string_view kNoMode = "no mode";
constexpr double kRandomPause = 0.8;
constexpr double kSkipPause = 0.7;

constexpr Taunts kRandomOffTaunts = {" it will help if you play a mp3",
                                     " turn the on command first", " the on command was never on"};
constexpr Taunts kOrderOffTaunts = {
    " wtf are you turning off??", " wtf.....hey bish play a mp3 first",
    " hey dumb fuck you have to play a mp3 b4 you can use this command"};
constexpr Taunts kRepeatOffTaunts = {" hey jackass play an mp3 first",
                                     " you never activated the on command morron",
                                     " off....? what are you turning off?!"};
constexpr Taunts kModeTaunts = {" theres no mode to play mp3s",
                                " error: play an mp3, then select a mode", " error: no mode"};

class PlayModes {
 public:
  explicit PlayModes(Jukebox& jukebox)
      : jukebox_(jukebox), bot_(jukebox.bot()), mode_(jukebox.bot().form.Label14.Caption) {}

  void randomOn() {
    // Timer2 announces the end as "finished playing'", the trigger of the Chat2 watcher. Timer4
    // goes off because its line lacks the final quote and would not start a random song.
    runSteps([&] { bot_.Chat2.BeginWatch(); }, [&] { bot_.reply(" auto random [active]"); },
             [&] { mode_ = "auto random"; }, [&] { bot_.chat.WaitSeconds(kRandomPause); },
             [&] { jukebox_.Timer2.setEnabled(true); }, [&] { jukebox_.Timer4.setEnabled(false); });
  }

  void randomOff() {
    // The watch ends before the label is checked, so it stops even when the answer is a taunt.
    runSteps([&] { bot_.Chat2.EndWatch(); }, [&] { return taunted(kRandomOffTaunts); },
             [&] { bot_.reply(" auto random [deactive]"); }, [&] { mode_ = kNoMode; },
             [&] { jukebox_.Timer4.setEnabled(true); });
  }

  void orderOn() {
    // No timer is switched here: the watcher waits for the "finished playing" line, which Timer4
    // posts once a play command has turned it on.
    runSteps([&] { bot_.Chat3.BeginWatch(); }, [&] { bot_.refreshColours(); },
             [&] { bot_.reply(" now playing mp3s in [order]"); }, [&] { mode_ = "order"; });
  }

  void orderOff() {
    runSteps([&] { bot_.Chat3.EndWatch(); }, [&] { bot_.refreshColours(); },
             [&] { return taunted(kOrderOffTaunts); },
             [&] { bot_.reply(" no longer playing mp3s in [order]"); }, [&] { mode_ = kNoMode; });
  }

  void repeatOn() {
    // While on, the clock timer plays the song again when the position and duration texts are
    // equal.
    runSteps([&] { jukebox_.clock.setEnabled(true); }, [&] { bot_.reply(" repeat mode [active]"); },
             [&] { mode_ = "repeating"; });
  }

  void repeatOff() {
    runSteps([&] { jukebox_.clock.setEnabled(false); }, [&] { return taunted(kRepeatOffTaunts); },
             [&] { bot_.reply(" repeat mode [deactive]"); }, [&] { mode_ = kNoMode; });
  }

  void skipOn() {
    // Timer9 moves on when the position shows "0:10"; it starts last, after the reply and a pause
    // of 0.7 seconds.
    runSteps([&] { bot_.reply(" skip mode [active]"); }, [&] { mode_ = "auto skip"; },
             [&] { bot_.chat.WaitSeconds(kSkipPause); }, [&] { jukebox_.Timer9.setEnabled(true); });
  }

  void skipOff() {
    // The label, not the timer, decides: after another mode's "off" the skim keeps running.
    runSteps([&] { return taunted(kRandomOffTaunts); }, [&] { jukebox_.Timer9.setEnabled(false); },
             [&] { bot_.reply(" skip mode [deactive]"); }, [&] { mode_ = kNoMode; });
  }

  void report() {
    runSteps([&] { return taunted(kModeTaunts); },
             [&] { bot_.reply(" current mp3 mode [" + mode_ + "]"); });
  }

 private:
  // With no mode on, answers with one of three taunts and ends the command.
  platform::Flow taunted(const Taunts& taunts) {
    if (mode_ != kNoMode) return platform::Flow::Next;
    replyTaunt(bot_, taunts);
    return platform::Flow::End;
  }

  Jukebox& jukebox_;
  core::Bot& bot_;
  std::string& mode_;
};

}  // namespace

void bindPlayModes(Jukebox& jukebox) {
  // Each handler holds a share, so the object lives as long as any of them. Inside are plain
  // references, so the jukebox and the bot must outlive the handlers.
  auto modes = std::make_shared<PlayModes>(jukebox);
  core::Bot& bot = jukebox.bot();
  bot.table1.bind("aron", [modes](const CommandLine&) { modes->randomOn(); });
  bot.table1.bind("aroff", [modes](const CommandLine&) { modes->randomOff(); });
  bot.table1.bind("apon", [modes](const CommandLine&) { modes->orderOn(); });
  bot.table1.bind("apoff", [modes](const CommandLine&) { modes->orderOff(); });
  bot.table1.bind("repon", [modes](const CommandLine&) { modes->repeatOn(); });
  bot.table1.bind("repoff", [modes](const CommandLine&) { modes->repeatOff(); });
  bot.table2.bind("skipon", [modes](const CommandLine&) { modes->skipOn(); });
  bot.table2.bind("skipoff", [modes](const CommandLine&) { modes->skipOff(); });
  bot.table1.bind("mode", [modes](const CommandLine&) { modes->report(); });
}

}  // namespace vantro::jukebox

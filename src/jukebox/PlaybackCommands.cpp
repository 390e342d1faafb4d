/*
 * Runs the commands that find, start, move and stop songs. `play` fills List2 with matches: none
 * gets a reply, one plays at once, more are listed with indexes and left visible for `p` or `l` to
 * pick from. `ran`, `next` and `prev` move the selection of List1 instead and play the selected
 * entry. Starting a song ends alike on these paths: announce posts the line, sets the current
 * song's labels and waits, then Timer4 is switched on to report the end. Those labels also tell
 * control whether there is a song to name.
 */
#include "jukebox/PlaybackCommands.h"

#include <memory>

#include "jukebox/PlaylistSearch.h"
#include "jukebox/Taunts.h"
#include "jukebox/TimeDisplay.h"
#include "platform/Decimal.h"
#include "platform/Steps.h"
#include "platform/Text.h"

namespace vantro::jukebox {

namespace {

using core::CommandLine;
using platform::Flow;
using platform::runSteps;

// Pauses in seconds. A listed match costs 0.8 before its line and 0.2 after it, so five matches
// and the prompt take at least 5 x 1.0 + 0.9 = 5.9 seconds.
constexpr double kBeforeMatchLine = 0.8;
constexpr double kAfterMatchLine = 0.2;
constexpr double kBeforePrompt = 0.9;
constexpr double kBeforeSingleMatch = 0.4;
constexpr double kAfterAnnouncing = 0.7;

// True when the text, without blanks, holds nothing but the letters a to z (or nothing at all).
bool IsAllLetters(const std::string& text) {
  // Lowered first because pick passes upper case. "AB C" counts as letters and so does an empty
  // index, which therefore gets the same reply; "3A" does not.
  for (char c : platform::toLowerAscii(core::ReplaceAll(text, " ", ""))) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

class PlaybackCommands {
 public:
  explicit PlaybackCommands(Jukebox& jukebox)
      : jukebox_(jukebox), bot_(jukebox.bot()), form_(jukebox.bot().form) {}

  void play(const CommandLine& line) {
    std::string query;
    runSteps(
        [&] {
          // Hiding the list closes an earlier search: pick does nothing until new matches are
          // shown.
          form_.List2.Clear();
          form_.List2.Visible = false;
        },
        [&] { bot_.refreshColours(); }, [&] { query = line.argumentFrom(6); },
        [&] { addPlaylistMatches(form_, query); },
        [&] {
          // End skips the steps after it, so playOnlyMatch runs for exactly one match.
          if (form_.List2.ListCount() > 0) return Flow::Next;
          bot_.reply("  [" + query + "] not found");
          return Flow::End;
        },
        [&] {
          if (form_.List2.ListCount() == 1) return Flow::Next;
          listMatches();
          return Flow::End;
        },
        [&] { playOnlyMatch(); });
  }

  void pick(const CommandLine& line, bool lengthOnly) {
    std::string index;
    std::string entry;
    SongName song;
    // Without a visible list the command ends silently. A refused index leaves the list open for
    // another try; playing or measuring an entry hides it, so one search serves one pick.
    runSteps([&] { return form_.List2.Visible ? Flow::Next : Flow::End; },
             [&] {
               index = platform::toUpperAscii(line.argumentFrom(3));
               form_.Lab7.Text = index;
             },
             [&] {
               if (!IsAllLetters(index)) return Flow::Next;
               bot_.reply("  index must be a number morron");
               return Flow::End;
             },
             [&] {
               // The reply names the limit, the number of listed entries.
               const int count = form_.List2.ListCount();
               if (!(platform::leadingDecimal(index) > count)) return Flow::Next;
               bot_.reply(" \u00b7 index must be " + std::to_string(count) + " or lower");
               return Flow::End;
             },
             [&] { return form_.Lab7.Text.empty() ? Flow::End : Flow::Next; },
             [&] {
               // Only a whole number of the list selects; anything else leaves the selection as it
               // is.
               const auto number =
                   platform::parseWholeNumber(index, 0, form_.List2.ListCount() - 1);
               // Indexes start at 0, as listMatches posts them: with five entries, 0 to 4 select.
               if (number) form_.List2.select(static_cast<int>(*number));
             },
             [&] {
               // Both are taken before the list is cleared; `entry` is a copy, so it survives the
               // Clear in playSelection and reportLength.
               entry = form_.List2.List(form_.List2.ListIndex);
               song = SplitSongName(SplitPath(entry));
             },
             [&] {
               if (lengthOnly) {
                 reportLength(entry, song);
               } else {
                 playSelection(entry, song);
               }
             });
  }

  void random() {
    runSteps([&] { bot_.refreshColours(); },
             [&] { form_.List1.select(jukebox_.RandomIndex(form_.List1.ListCount()) - 1); },
             [&] { playSelected(" random play ["); });
  }

  void step(int by, std::string_view word) {
    runSteps([&] { bot_.refreshColours(); },
             [&] { form_.List1.select(form_.List1.ListIndex + by); }, [&] { playSelected(word); });
  }

  // pause, unpause and stop act on the player whatever the state, then answer.
  void control(void (media::MediaPlayer::*action)(), std::string_view word, const Taunts& taunts) {
    // `action` points to a member of the player, so one method serves three commands. The artist
    // label decides the answer: empty counts as no current song and gets a taunt.
    runSteps([&] { (jukebox_.player().*action)(); }, [&] { bot_.refreshColours(); },
             [&] {
               if (form_.Label8.Caption.empty()) {
                 replyTaunt(bot_, taunts);
               } else {
                 bot_.reply(std::string(word) + "[" + form_.Label3.Caption + "] Artist: [" +
                            form_.Label8.Caption + "]");
               }
             });
  }

  void stop() {
    control(&media::MediaPlayer::Stop, " stoped ",
            {" play a mp3 first morron", " stop.......stop what?????????",
             " hey dumb fuck you have to play a mp3 b4 you can use this command"});
    // Cleared only now, since control's reply names the song from them. From here pause, unpause
    // and stop answer with taunts until a song is set.
    form_.Label3.Caption.clear();
    form_.Label8.Caption.clear();
  }

  void count() {
    runSteps(
        [&] { bot_.refreshColours(); },
        [&] {
          bot_.reply(" total number of mp3s [" + std::to_string(form_.List1.ListCount()) + "]");
        });
  }

 private:
  void listMatches() {
    const int matches = form_.List2.ListCount();
    // Visible is what pick checks, so it is set before the indexes are posted.
    runSteps([&] { form_.List2.Visible = true; },
             [&] { bot_.reply(std::to_string(matches) + " strings found"); });
    for (int i = 0; i < matches; ++i) {
      std::string name;
      SongName song;
      runSteps(
          [&] { form_.Label6.Caption = form_.List2.List(i); },
          [&] { name = SplitPath(form_.Label6.Caption); },
          [&] { bot_.chat.WaitSeconds(kBeforeMatchLine); }, [&] { song = SplitSongName(name); },
          [&] { bot_.reply(" \u00b7 [" + song.title + "] - index: [" + std::to_string(i) + "]"); },
          [&] { bot_.chat.WaitSeconds(kAfterMatchLine); });
    }
    runSteps([&] { bot_.chat.WaitSeconds(kBeforePrompt); },
             [&] { bot_.reply(" type \"p\" and the [index] or [cancel]"); });
  }

  void playOnlyMatch() {
    std::string match;
    SongName song;
    // Timer4 on and Timer2 off leaves the plain end announcer, whose line the in-order watcher
    // answers, not the random one.
    runSteps([&] { match = form_.List2.List(0); }, [&] { song = SplitSongName(SplitPath(match)); },
             [&] { bot_.chat.WaitSeconds(kBeforeSingleMatch); },
             [&] { jukebox_.player().setFileName(match); }, [&] { jukebox_.player().Play(); },
             [&] { announce(" now playing [", song); }, [&] { jukebox_.Timer4.setEnabled(true); },
             [&] { jukebox_.Timer2.setEnabled(false); });
  }

  void playSelection(const std::string& entry, const SongName& song) {
    runSteps(
        [&] {
          // With no entry selected nothing new starts: what plays goes on.
          if (!entry.empty()) jukebox_.player().setFileName(entry);
        },
        [&] {
          if (!entry.empty()) jukebox_.player().Play();
        },
        [&] {
          form_.List2.Clear();
          form_.List2.Visible = false;
        },
        [&] { announce(" playing selection [", song); }, [&] { jukebox_.Timer4.setEnabled(true); });
  }

  void reportLength(const std::string& entry, const SongName& song) {
    // Measuring loads the entry into the same player that plays the songs, in place of the current
    // one. The length is read without playing, and Stop follows.
    runSteps([&] { jukebox_.player().setFileName(entry); },
             [&] {
               form_.LastSeconds = wholeSeconds(jukebox_.player().Duration());
               form_.Time.Text = minutesSeconds(form_.LastSeconds);
             },
             [&] { bot_.refreshColours(); }, [&] { jukebox_.player().Stop(); },
             [&] {
               form_.List2.Clear();
               form_.List2.Visible = false;
             },
             [&] {
               bot_.reply(" length of [" + song.title + "] Artist: [" + song.artist + "] is " +
                          form_.Time.Text);
             });
  }

  // The reply, the current song's labels and the pause after announcing, each a step.
  void announce(std::string_view word, const SongName& song) {
    // The labels must be set because Timer4's line names the song from them. It judges the end by
    // comparing two display texts, which are equal after a finished song. The 0.7 seconds give the
    // displays, polled every 0.2, time to show the new song; an announcer started at once could
    // report an end straight away.
    runSteps([&] { bot_.reply(nowPlayingText(word, song)); },
             [&] { jukebox_.setCurrentSong(song); },
             [&] { bot_.chat.WaitSeconds(kAfterAnnouncing); });
  }

  void playSelected(std::string_view word) {
    SongName song;
    runSteps([&] { song = jukebox_.playSelectedEntry(); }, [&] { announce(word, song); },
             [&] { jukebox_.Timer4.setEnabled(true); });
  }

  Jukebox& jukebox_;
  core::Bot& bot_;
  core::Form1& form_;
};

}  // namespace

void bindPlaybackCommands(Jukebox& jukebox) {
  // Shared by the handlers that capture it and kept alive by them; `cancel` and `adv` need only
  // the bot and hold it by reference. The jukebox and the bot must outlive them all.
  auto commands = std::make_shared<PlaybackCommands>(jukebox);
  core::Bot& bot = jukebox.bot();
  bot.table1.bind("play", [commands](const CommandLine& line) { commands->play(line); });
  bot.table1.bind("p", [commands](const CommandLine& line) { commands->pick(line, false); });
  bot.table1.bind("l", [commands](const CommandLine& line) { commands->pick(line, true); });
  bot.table1.bind("cancel", [&bot](const CommandLine&) { bot.reply(" multi-scroll [canceled]"); });
  bot.table1.bind("ran", [commands](const CommandLine&) { commands->random(); });
  bot.table1.bind("pause", [commands](const CommandLine&) {
    commands->control(&media::MediaPlayer::Pause, " paused ",
                      {" play a mp3 first morron", " pause.......wtf are you pausing?????????",
                       " hey dumb fuck you have to play a mp3 b4 you can use this command"});
  });
  bot.table2.bind("unpause", [commands](const CommandLine&) {
    commands->control(
        &media::MediaPlayer::Play, "  unpaused ",
        {" play a mp3 first morron", "</U> unpause.......wtf are you unpausing?????????",
         "</U> hey dumb fuck you have to play a mp3 b4 you can use this command"});
  });
  bot.table2.bind("stop", [commands](const CommandLine&) { commands->stop(); });
  bot.table2.bind("mp3?", [commands](const CommandLine&) { commands->count(); });
  bot.table2.bind("next", [commands](const CommandLine&) { commands->step(1, " next song ["); });
  bot.table2.bind("prev", [commands](const CommandLine&) { commands->step(-1, " prev song ["); });
  bot.table2.bind("adv", [&bot](const CommandLine&) {
    runSteps(
        [&] { bot.refreshColours(); },
        [&] { bot.reply(" vantro player \u00b2\u00b7\u00ba: an mp3 jukebox for your chat room"); },
        [&] { bot.chat.WaitSeconds(kAfterAnnouncing); },
        [&] { bot.reply(" type [" + bot.form.commandPrefix() + "cmds] to see what it can do"); });
  });
}

}  // namespace vantro::jukebox

#include "jukebox/PlaybackCommands.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "core/StepSkipping.h"
#include "jukebox/Taunts.h"
#include "jukebox/TimeDisplay.h"
#include "platform/Text.h"

namespace vantro::jukebox {

namespace {

using core::CommandLine;

constexpr double kBeforeMatchLine = 0.8;
constexpr double kAfterMatchLine = 0.2;
constexpr double kBeforePrompt = 0.9;
constexpr double kBeforeSingleMatch = 0.4;
constexpr double kAfterAnnouncing = 0.7;

// True when the text, without blanks, holds nothing but the letters a to z (or nothing at all).
bool IsAllLetters(const std::string& text) {
  for (char c : platform::toLowerAscii(core::ReplaceAll(text, " ", ""))) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The number a text starts with after leading blanks, 0 when there is none.
double leadingNumber(const std::string& text) {
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  if (*start != '+' && *start != '-' && *start != '.' &&
      !std::isdigit(static_cast<unsigned char>(*start))) {
    return 0;
  }
  return std::strtod(start, nullptr);
}

class PlaybackCommands {
 public:
  explicit PlaybackCommands(Jukebox& jukebox)
      : jukebox_(jukebox), bot_(jukebox.bot()), form_(jukebox.bot().form) {}

  void play(const CommandLine& line) {
    form_.List2.Clear();
    form_.List2.Visible = false;
    bot_.refreshColours();
    const std::string query = line.argumentFrom(6);
    const std::string lowerQuery = platform::toLowerAscii(query);
    for (const std::string& entry : form_.List1.items()) {
      if (platform::toLowerAscii(entry).find(lowerQuery) != std::string::npos) {
        form_.List2.AddItem(entry);
      }
    }
    const int matches = form_.List2.ListCount();
    if (matches == 0) {
      bot_.reply("  [" + query + "] not found");
      return;
    }
    if (matches > 1) {
      listMatches();
      return;
    }
    const std::string match = form_.List2.List(0);
    const SongName song = SplitSongName(SplitPath(match));
    bot_.chat.WaitSeconds(kBeforeSingleMatch);
    startSong(match);
    announce(" now playing [", song);
    jukebox_.Timer4.setEnabled(true);
    jukebox_.Timer2.setEnabled(false);
  }

  void pick(const CommandLine& line, bool lengthOnly) {
    if (!form_.List2.Visible) return;
    const std::string index = platform::toUpperAscii(line.argumentFrom(3));
    form_.Lab7.Text = index;
    if (IsAllLetters(index)) {
      bot_.reply("  index must be a number morron");
      return;
    }
    const double number = leadingNumber(index);
    if (number > form_.List2.ListCount()) {
      bot_.reply(" \u00b7 index must be " + formatNumber(number) + " or lower");
      return;
    }
    if (form_.Lab7.Text.empty()) return;
    // An index that names no entry selects nothing; the list keeps its selection.
    if (number == static_cast<int>(number)) form_.List2.select(static_cast<int>(number));
    const std::string entry = form_.List2.List(form_.List2.ListIndex);
    const SongName song = SplitSongName(SplitPath(entry));
    if (lengthOnly) {
      reportLength(entry, song);
      return;
    }
    if (!entry.empty()) startSong(entry);
    form_.List2.Clear();
    form_.List2.Visible = false;
    announce(" playing selection [", song);
    jukebox_.Timer4.setEnabled(true);
  }

  void random() {
    bot_.refreshColours();
    form_.List1.select(jukebox_.RandomIndex(form_.List1.ListCount()) - 1);
    playSelected(" random play [");
  }

  void step(int by, std::string_view word) {
    bot_.refreshColours();
    form_.List1.select(form_.List1.ListIndex + by);
    playSelected(word);
  }

  // pause, unpause and stop act on the player whatever the state, then answer.
  void control(void (media::MediaPlayer::*action)(), std::string_view word, const Taunts& taunts) {
    core::step([&] { (jukebox_.player().*action)(); });
    bot_.refreshColours();
    if (form_.Label8.Caption.empty()) {
      replyTaunt(bot_, taunts);
    } else {
      bot_.reply(std::string(word) + "[" + form_.Label3.Caption + "] Artist: [" +
                 form_.Label8.Caption + "]");
    }
  }

  void stop() {
    control(&media::MediaPlayer::Stop, " stoped ",
            {" play a mp3 first morron", " stop.......stop what?????????",
             " hey dumb fuck you have to play a mp3 b4 you can use this command"});
    form_.Label3.Caption.clear();
    form_.Label8.Caption.clear();
  }

  void count() {
    bot_.refreshColours();
    bot_.reply(" total number of mp3s [" + std::to_string(form_.List1.ListCount()) + "]");
  }

 private:
  static std::string formatNumber(double number) {
    if (number == static_cast<long long>(number)) {
      return std::to_string(static_cast<long long>(number));
    }
    std::string text = std::to_string(number);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
  }

  void listMatches() {
    form_.List2.Visible = true;
    const int matches = form_.List2.ListCount();
    bot_.reply(std::to_string(matches) + " strings found");
    for (int i = 0; i < matches; ++i) {
      form_.Label6.Caption = form_.List2.List(i);
      const std::string name = SplitPath(form_.Label6.Caption);
      bot_.chat.WaitSeconds(kBeforeMatchLine);
      const SongName song = SplitSongName(name);
      bot_.reply(" \u00b7 [" + song.title + "] - index: [" + std::to_string(i) + "]");
      bot_.chat.WaitSeconds(kAfterMatchLine);
    }
    bot_.chat.WaitSeconds(kBeforePrompt);
    bot_.reply(" type \"p\" and the [index] or [cancel]");
  }

  void reportLength(const std::string& entry, const SongName& song) {
    core::step([&] { jukebox_.player().setFileName(entry); });
    core::step([&] {
      form_.LastSeconds = wholeSeconds(jukebox_.player().Duration());
      form_.Time.Text = minutesSeconds(form_.LastSeconds);
    });
    bot_.refreshColours();
    core::step([&] { jukebox_.player().Stop(); });
    form_.List2.Clear();
    form_.List2.Visible = false;
    bot_.reply(" length of [" + song.title + "] Artist: [" + song.artist + "] is " +
               form_.Time.Text);
  }

  void startSong(const std::string& path) {
    core::step([&] { jukebox_.player().setFileName(path); });
    core::step([&] { jukebox_.player().Play(); });
  }

  void announce(std::string_view word, const SongName& song) {
    bot_.reply(nowPlayingText(word, song));
    jukebox_.setCurrentSong(song);
    bot_.chat.WaitSeconds(kAfterAnnouncing);
  }

  void playSelected(std::string_view word) {
    const SongName song = jukebox_.playSelectedEntry();
    announce(word, song);
    jukebox_.Timer4.setEnabled(true);
  }

  Jukebox& jukebox_;
  core::Bot& bot_;
  core::Form1& form_;
};

}  // namespace

void bindPlaybackCommands(Jukebox& jukebox) {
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
    bot.refreshColours();
    bot.reply(" vantro player \u00b2\u00b7\u00ba: an mp3 jukebox for your chat room");
    bot.chat.WaitSeconds(kAfterAnnouncing);
    bot.reply(" type [" + bot.form.commandPrefix() + "cmds] to see what it can do");
  });
}

}  // namespace vantro::jukebox
